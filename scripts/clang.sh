#!/usr/bin/env bash
# Builds the Qt-free core, the command-line tool and their tests with Clang
# at -O2 and with link-time optimisation (in build-clang), and runs the
# tests. Whether a press can be computed is read from the floating-point
# flags; an optimiser is free to move or drop the operations that raise them
# unless the core is compiled with strict exception semantics, and the
# not-computable cases (tests/core/robustness_test.cpp) would then pass
# through. Every golden list is checked in this build as well.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
source scripts/ccache.sh
# lld compiles the link's objects, and keeps them in LCF_LTO_CACHE
# (scripts/ccache.sh) for the next link of the same code.
link="-fuse-ld=lld -Wl,--thinlto-cache-dir=$LCF_LTO_CACHE -Wl,--thinlto-cache-policy=cache_size_bytes=2g"

cmake -S . -B build-clang -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
    -DCMAKE_EXE_LINKER_FLAGS="$link" -DCMAKE_SHARED_LINKER_FLAGS="$link" \
    -DLCF_BUILD_WINDOW=OFF -DLCF_BUILD_TESTS=ON -DLCF_BUILD_BENCH=OFF >/dev/null
cmake --build build-clang
# The sweep-heavy tests take a few cases of each kind (LCF_TEST_SCALE=small):
# the ordinary build runs their every case, and what this build adds is the
# optimiser's handling of the arithmetic, which a few cases show as well.
LCF_TEST_SCALE=small ctest --test-dir build-clang --output-on-failure --timeout 300 -j 2
