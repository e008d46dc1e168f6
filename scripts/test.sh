#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every check and test:
# formatting, the no-Qt rule of the core, the tests (also under ASan/UBSan)
# and a short fuzzing pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

echo "== core folders include no Qt"
core=(platform fontx convert render settings export version)
for d in "${core[@]}"; do [ -d "$d" ] || continue; dirs+=("$d"); done
if grep -rnE '#include *<Q|#include *"Q' "${dirs[@]}"; then
  echo "core files include Qt headers" >&2
  exit 1
fi

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== build and test"
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOTBENTO_WERROR=ON -DDOTBENTO_BENCH=ON
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DDOTBENTO_WERROR=ON -DDOTBENTO_SANITIZE=ON
(cd build-asan && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzzing"
  scripts/fuzz.sh "${DOTBENTO_FUZZ_SECONDS:-60}"
fi
echo "== all checks passed"
