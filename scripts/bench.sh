#!/usr/bin/env bash
# Builds optimised and runs the benchmarks: scripts/bench.sh [BENCH_NAME_REGEX]
# Each reports medians of five repetitions; the render benchmark also prints
# every figure as a ratio to its floor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DDOTBENTO_BENCH=ON -DDOTBENTO_TESTS=OFF
filter=${1:-.}
for b in build-bench/bin/bench_*; do
  [[ $(basename "$b") =~ $filter ]] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_color=false
done
