#!/usr/bin/env bash
# Memory checks, offscreen: every test program under valgrind memcheck (the
# placement tests under openbox on Xvfb; no definite leak and no invalid access
# may be reported), then the viewer's peak memory (max RSS) with no settings;
# with the sample fonts listed and a full LCD, against a plain QMainWindow
# showing the same lists in the same font (target: within 1.3x); and with 1,000 fonts listed and a full LCD (the
# 8x16 and 16x16 fixture fonts, text past both layout limits), which must stay
# near the sample figure.
#   scripts/memory.sh          both parts
#   scripts/memory.sh --peak   the peak figures only (optimised build)
# Prints one line per test program and the peak figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
fixtures=$(realpath -m "${DOTBENTO_FIXTURE_DIR:-../shared/fixtures/fontx}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

memcheck() {
  scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  echo "== valgrind memcheck (definite leaks and invalid accesses are errors)"
  vg=(valgrind --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=9)
  [ -f tests/valgrind.supp ] && vg+=(--suppressions=tests/valgrind.supp)
  names=()
  pids=()
  for t in build/bin/test_*; do
    name=$(basename "$t")
    args=()
    opts=()
    if "$t" --gtest_list_tests >/dev/null 2>&1; then
      # The 20 MB text takes minutes under valgrind; it runs under ASan instead.
      args=(--gtest_filter=-*20_mb*)
    fi
    run=()
    # The command-line tests run the renderer: check those processes too.
    [ "$name" = test_cli ] && opts=(--trace-children=yes)
    # The placement tests need a window manager, on X11.
    if [ "$name" = test_gui_placement ]; then
      run=(tests/support/under-wm.sh)
      opts=(--suppressions=tests/support/valgrind-x11.supp)
    fi
    "${run[@]}" "${vg[@]}" "${opts[@]}" --log-file="$work/$name.%p.vg" "$t" "${args[@]}" \
      >"$work/$name.out" 2>&1 &
    names+=("$name")
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    name=${names[$i]}
    rc=0
    wait "${pids[$i]}" || rc=$?
    errors=$(cat "$work/$name".*.vg | sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' |
      awk '{s += $1} END {print s + 0}')
    lost=$(cat "$work/$name".*.vg | sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' |
      tr -d , | awk '{s += $1} END {print s + 0}')
    printf '%-18s exit %-2s errors %-3s definitely lost %s bytes\n' "$name" "$rc" "$errors" "$lost"
    if [ "$rc" -ne 0 ] || [ "$errors" -ne 0 ]; then
      failed=1
      cat "$work/$name".*.vg >&2
    fi
  done
}
[ "${1:-}" = --peak ] || memcheck

echo "== peak memory of the viewer, offscreen"
[ -d "$fixtures" ] || { echo "no fixture fonts at $fixtures" >&2; exit 1; }
# The viewer and its peer from one optimised build.
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DDOTBENTO_BENCH=ON -DDOTBENTO_TESTS=OFF \
  >/dev/null
# Max RSS in kB of a program run until it has settled (4 s), then stopped.
rss() {
  /usr/bin/time -v -o "$work/time" timeout -s TERM 4 "$@" >/dev/null 2>&1 || true
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time"
}
# A copy of the viewer in a folder of its own: its settings file lies beside it.
viewer() { # FOLDER
  cp build-bench/bin/dotbento "$1/dotbento"
  rss "$1/dotbento"
}
# 40 lines of 448 dots in Shift-JIS (温度23.8℃漢字 four times): past 360 and 300.
text() { # FILE
  local line='\x89\xb7\x93\x7823.8\x81\x8e\x8a\xbf\x8e\x9a'
  for i in $(seq 40); do printf "$line$line$line$line\r\n"; done >"$1"
}
# A settings file: [ank_list] and [kanji_list] of the paths in the files
# ank and kanji of FOLDER, the first of each selected, and the text.
settings() { # FOLDER
  for list in ank kanji; do
    echo "[${list}_list]"
    echo "count=$(wc -l <"$1/$list")"
    awk '{print NR - 1 "=#" $0}' "$1/$list"
  done
  echo "[property]"
  echo "selIdx_Ank=0"
  echo "selIdx_Kanji=0"
  echo "view_text_fname=$1/text.txt"
}

mkdir -p "$work/empty" "$work/sample" "$work/full/fonts"
# The sample fonts, each in the list of its code type.
sample=$work/sample
: >"$sample/ank"
: >"$sample/kanji"
for f in "$fixtures"/*.[Ff][Nn][Tt]; do
  case $(od -An -tu1 -j16 -N1 "$f" | tr -d ' ') in
    0) echo "$f" >>"$sample/ank" ;;
    1) echo "$f" >>"$sample/kanji" ;;
  esac
done
text "$sample/text.txt"
settings "$sample" | sed 's/$/\r/' >"$sample/dotbento.ini"
# The peer's lists: the names the viewer shows, in the viewer's font.
{ xargs -n1 basename <"$sample/ank"; echo; xargs -n1 basename <"$sample/kanji"; } >"$work/names"
# 1,000 entries: 500 names for each of the two fixture fonts.
full=$work/full
for i in $(seq 0 499); do
  ln -s "$fixtures/ILGH16XB.FNT" "$full/fonts/ank$i.fnt"
  ln -s "$fixtures/ILGZ16XB.FNT" "$full/fonts/kanji$i.fnt"
  echo "$full/fonts/ank$i.fnt" >>"$full/ank"
  echo "$full/fonts/kanji$i.fnt" >>"$full/kanji"
done
text "$full/text.txt"
settings "$full" | sed 's/$/\r/' >"$full/dotbento.ini"

base=$(viewer "$work/empty")
withSample=$(viewer "$sample")
peer=$(rss build-bench/bin/bench_peer_window "$work/names" IPAPGothic)
loaded=$(viewer "$full")
echo "no settings:                          max RSS ${base} kB"
echo "sample fonts listed and full LCD:     max RSS ${withSample} kB"
echo "plain QMainWindow with the same lists: max RSS ${peer} kB"
echo "1,000 fonts listed and full LCD:      max RSS ${loaded} kB (+$((loaded - withSample)) kB)"
awk -v v="$withSample" -v p="$peer" 'BEGIN {
  r = v / p; printf "sample fonts / plain QMainWindow: %.2f (target <= 1.30: %s)\n", r,
  r <= 1.3 ? "met" : "MISSED" }'
exit "$failed"
