#!/usr/bin/env bash
# Builds optimised and runs the benchmarks: scripts/bench.sh [BENCH_NAME_REGEX]
# Each reports medians of five repetitions and, below its table, every ratio
# it has a target for: the render against FreeType and the floor, a keystroke
# against a bare QPlainTextEdit and the core render (offscreen, then on Xvfb
# with a window manager, then its instructions under callgrind), start-up
# and a garbage text against plain Qt windows, the command-line render
# against a plain Qt PNG writer, the whole-font u8g2 export against u8g2's
# bdfconv on the same glyphs (time and bytes; bdfconv, built from u8g2's
# tools/font/bdfconv, at DOTBENTO_BDFCONV). Then the viewer's peak memory against a plain
# QMainWindow (scripts/memory.sh --peak). The machine should be idle: the
# figures are wall times, but for the instruction counts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DDOTBENTO_BENCH=ON -DDOTBENTO_TESTS=OFF
filter=${1:-.}
args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_color=false)
for b in build-bench/bin/bench_*; do
  name=$(basename "$b")
  [[ $name =~ $filter ]] || continue
  case $name in
    bench_peer_window | bench_png_peer) continue ;;  # peers, run by the others
  esac
  echo "== $name"
  "$b" "${args[@]}" 2> >(grep -v propagateSizeHints >&2) || echo "!! $name failed" >&2
  if [ "$name" = bench_keystroke ]; then
    echo "== $name on Xvfb (xcb, openbox)"
    # Started once openbox manages the screen: a window mapped before is laid out otherwise.
    tests/support/under-wm.sh "$b" "${args[@]}" || echo "!! $name on Xvfb failed" >&2
    echo "== $name instructions (callgrind)"
    scripts/keystroke-instructions.sh build-bench || echo "!! $name under callgrind failed" >&2
  fi
done
if [[ memory =~ $filter ]] || [ "$filter" = . ]; then
  echo "== memory"
  scripts/memory.sh --peak
fi
