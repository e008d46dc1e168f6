#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS on its
# seed corpus: scripts/fuzz.sh [SECONDS] [TARGET...]
# A crash, a leak, a sanitizer report or an input taking over 5 s fails the run;
# the input is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOTBENTO_FUZZ=ON

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(font ini names bdf convert export)
fixtures=${DOTBENTO_FIXTURE_DIR:-../shared/fixtures/fontx}
mkdir -p build-fuzz/artifacts
# What a crashed run could not remove stays in the build folder, not in /tmp.
rm -rf build-fuzz/tmp
mkdir -p build-fuzz/tmp
export TMPDIR=$PWD/build-fuzz/tmp
pids=()
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  cp -n fuzz/seeds/"$t"/* "$corpus"/
  if { [ "$t" = font ] || [ "$t" = export ]; } && [ -d "$fixtures" ]; then
    cp -n "$fixtures"/*.FNT "$fixtures"/*.fnt "$corpus"/ 2>/dev/null || true
  fi
  # Per input: a conversion is bounded by its glyphs times its cell.
  timeout=5
  build-fuzz/bin/fuzz_"$t" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
    -max_len=32768 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/"$t"- \
    "$corpus" >build-fuzz/fuzz_"$t".log 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  # A sanitizer report that did not stop the run is a finding all the same.
  if wait "${pids[$i]}" && ! grep -q -E 'runtime error|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer' build-fuzz/fuzz_"$t".log; then
    echo "fuzz_$t: $(grep -E '^stat::number_of_executed_units' build-fuzz/fuzz_"$t".log | awk '{print $2}') runs, no finding"
  else
    echo "fuzz_$t FAILED:" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' build-fuzz/fuzz_"$t".log >&2 || tail -20 build-fuzz/fuzz_"$t".log >&2
    status=1
  fi
done
exit $status
