# Sourced by scripts/sanitize.sh and scripts/fuzz.sh: configures build-asan,
# the one tree built with Clang under AddressSanitizer, UndefinedBehavior-
# Sanitizer and libFuzzer's coverage (LCF_BUILD_FUZZ instruments every
# library; see the top-level CMakeLists.txt). The window, the tests and the
# fuzz targets are all built in it, so its objects are compiled once for the
# tests and the fuzzing alike. Clang's "undefined" group holds
# float-cast-overflow.
#
# -O1 keeps the run quick; no NDEBUG, so every assert is checked as well.
# Line tables (-g1) are all a report's stack needs; lld links.
configure_asan_tree() {
    cmake -S . -B build-asan -G Ninja \
        -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
        -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
        -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld \
        -DLCF_BUILD_FUZZ=ON -DLCF_BUILD_TESTS=ON -DLCF_BUILD_BENCH=OFF >/dev/null
}
