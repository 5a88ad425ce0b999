#!/usr/bin/env bash
# Sets up, builds and runs every test: the ordinary build (in build, tests
# on, benchmarks off), then every test again under ASan and UBSan, the
# core's tests built with Clang -O2 and LTO, then a short pass of each fuzz
# target. Window tests run without a display.
# FUZZ_SECONDS sets the fuzz pass per target (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
source scripts/ccache.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLCF_BUILD_TESTS=ON -DLCF_BUILD_BENCH=OFF >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure --timeout 300 -j 2

echo "== the tests again, under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/sanitize.sh

echo "== the core's tests again, built with Clang at -O2 and link-time optimisation"
scripts/clang.sh

echo "== a short fuzz pass"
scripts/fuzz.sh "${FUZZ_SECONDS:-5}"
