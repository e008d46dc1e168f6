#!/usr/bin/env bash
# Instructions per keystroke under callgrind, offscreen: the viewer against
# the bare QPlainTextEdit of the same size, font and text, in the window's
# first size and at 4x with a panel (target: within 1.15x). Counts what
# bench_keystroke's OneKey runs, from the key until the view is painted.
#   scripts/keystroke-instructions.sh [BUILD_DIR]   (default build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build-bench}/bin/bench_keystroke
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
benches=(BM_WindowKeystrokeFirstSize BM_PeerEditorKeystrokeFirstSize
  BM_WindowKeystrokePanelAt4x BM_PeerEditorKeystroke)
for b in "${benches[@]}"; do
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/$b.out" \
    --toggle-collect='*OneKey*' "$bin" --benchmark_filter="^$b\$" --benchmark_min_time=0.2 \
    >"$work/$b.log" 2>&1 &
done
wait
# Instructions per call of OneKey: the total over the calls listed for it.
per_key() {
  awk '/^summary:/ { total = $2 }
    /^c?fn=\([0-9]+\) / && /OneKey/ { match($0, /\([0-9]+\)/); id[substr($0, RSTART, RLENGTH)] = 1 }
    /^cfn=/ { match($0, /\([0-9]+\)/); cur = substr($0, RSTART, RLENGTH); next }
    /^calls=/ { if (cur in id) { split($1, c, "="); calls += c[2] } cur = ""; next }
    { cur = "" }
    END { if (calls) printf "%.0f\n", total / calls; else print 0 }' "$work/$1.out"
}
printf '%-44s %12s\n' "benchmark" "instr/key"
for b in "${benches[@]}"; do
  n=$(per_key "$b")
  eval "n_$b=$n"
  printf '%-44s %12s\n' "$b" "$n"
done
ratio() { # LABEL WINDOW PEER
  awk -v l="$1" -v a="$2" -v b="$3" 'BEGIN {
    if (b == 0) { printf "%-52s not run\n", l; exit }
    r = a / b; printf "%-52s %8.2f <=   1.15 %s\n", l, r, r <= 1.15 ? "met" : "MISSED" }'
}
echo
ratio "instructions, first size / bare QPlainTextEdit" \
  "$n_BM_WindowKeystrokeFirstSize" "$n_BM_PeerEditorKeystrokeFirstSize"
ratio "instructions, 4x with a panel / bare QPlainTextEdit" \
  "$n_BM_WindowKeystrokePanelAt4x" "$n_BM_PeerEditorKeystroke"
