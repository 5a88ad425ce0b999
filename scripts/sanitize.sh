#!/usr/bin/env bash
# Builds every test, the window and the fuzz targets with Clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (in build-asan, see
# scripts/asan_tree.sh) and runs the tests; the first report fails the run.
# The window tests run too, under the offscreen platform, leak checking
# included.
#
# The tests run at LCF_TEST_SCALE=small: the sweep-heavy ones take a few
# cases of each kind from their tables instead of every generated case (the
# ordinary build runs every table in full). The sanitizers look for memory
# and undefined-behaviour faults on every code path, which a few cases reach
# as well as many.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
source scripts/ccache.sh
source scripts/asan_tree.sh

configure_asan_tree
cmake --build build-asan

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LCF_TEST_SCALE=small
ctest --test-dir build-asan --output-on-failure --timeout 600 -j 2
