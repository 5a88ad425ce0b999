#!/usr/bin/env bash
# Sets up, builds and runs every test: the ordinary build (in build, tests
# on, benchmarks off), then every test again under ASan and UBSan (Clang, in
# build-asan, where the fuzz targets are built too), the core's tests built
# with Clang -O2 and LTO, then a short pass of each fuzz target. Window
# tests run without a display. The ordinary build runs every test's every
# case; the later stages run the sweep-heavy tests at LCF_TEST_SCALE=small.
# Each stage's time is printed at its end.
# FUZZ_SECONDS sets the fuzz pass per target (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
source scripts/ccache.sh

timed() {  # name, command...
    local name=$1 start=$SECONDS; shift
    "$@"
    echo "== $name: $((SECONDS - start)) s"
}

# lld links the test executables, debug information and all, in a fraction
# of the default linker's time.
link=-fuse-ld=lld
timed "configuring the ordinary build" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLCF_BUILD_TESTS=ON \
    -DLCF_BUILD_BENCH=OFF -DCMAKE_EXE_LINKER_FLAGS=$link -DCMAKE_SHARED_LINKER_FLAGS=$link \
    -DCMAKE_MODULE_LINKER_FLAGS=$link >/dev/null
timed "the ordinary build" cmake --build build
timed "the ordinary tests" ctest --test-dir build --output-on-failure --timeout 300 -j 2

echo "== the tests again, under AddressSanitizer and UndefinedBehaviorSanitizer"
timed "the sanitizers' build and tests" scripts/sanitize.sh

echo "== the core's tests again, built with Clang at -O2 and link-time optimisation"
timed "the Clang build and tests" scripts/clang.sh

echo "== a short fuzz pass"
timed "the fuzz pass" scripts/fuzz.sh "${FUZZ_SECONDS:-5}"
