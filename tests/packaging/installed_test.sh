#!/usr/bin/env bash
# The programs as installed: into a prefix that is then moved elsewhere, run
# with the build tree out of sight. They must start, and lcfilter must load
# the response window's module from the installation (lcfilter
# --check-modules), never from the build tree: no installed file names the
# build tree, and without its installed module the program loads none.
#   installed_test.sh CMAKE BUILD_DIR [plain|sanitized]
# A sanitized build names its sources (the generated ones in the build tree
# too) for its reports; for it the search for the build tree's name is left
# out, and the rest holds.
set -u
cmake=$1 build=$(cd "$2" && pwd) kind=${3:-plain}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! "$cmake" --install "$build" --prefix "$dir/prefix" >"$dir/log" 2>&1; then
    cat "$dir/log"
    exit 1
fi
mv "$dir/prefix" "$dir/moved"
root=$dir/moved
module=$root/lib/lcfilter/liblcf_response_window.so
for f in "$root/bin/lcfilter" "$root/bin/lcfilter-cli" "$root/lib/lcfilter/liblcf_core.so" "$module"; do
    [[ -f $f ]] || { fail "not installed: ${f#"$root"/}"; continue; }
    # Debugging information may name the sources; the code and data may not
    # name the build tree, in UTF-8 or as a UTF-16 QString.
    if [[ $kind == plain ]]; then
        objcopy --strip-debug "$f" "$dir/stripped"
        LC_ALL=C grep -qaF "$build" "$dir/stripped" && fail "${f#"$root"/} names the build tree"
        iconv -c -f UTF-16LE -t UTF-8 "$dir/stripped" | LC_ALL=C grep -qaF "$build" \
            && fail "${f#"$root"/} names the build tree in UTF-16"
    fi
    readelf -d "$f" | grep -E 'RPATH|RUNPATH' | grep -qF "$build" && fail "${f#"$root"/} searches the build tree for libraries"
done
((failures == 0)) || exit 1

# run NAME ARGS...: the installed lcfilter offscreen, the build tree hidden
# under an empty directory in a mount namespace of its own.
hidden() {
    local ns=(unshare --mount)
    ((EUID == 0)) || ns+=(--map-root-user)
    "${ns[@]}" bash -c 'mount -t tmpfs none "$1" && shift && exec "$@"' hide "$build" \
        env QT_QPA_PLATFORM=offscreen timeout 60 "$@"
}
if ! hidden true 2>"$dir/err"; then
    echo "FAIL: cannot hide the build tree in a mount namespace: $(cat "$dir/err")"
    exit 1
fi

got=$(hidden "$root/bin/lcfilter-cli" constant-k 10 1 50 2>&1 | head -1)
[[ $got == $'Text17\t7.96' ]] || fail "the installed lcfilter-cli printed: $got"

got=$(hidden "$root/bin/lcfilter" --check-modules 2>"$dir/err")
status=$?
((status == 0)) || fail "the installed lcfilter did not load its module (exit $status): $(cat "$dir/err")"
[[ $(tail -1 <<<"$got") -ef $module ]] || fail "the installed lcfilter loaded $got, not $module"

# Without its module, the installation has none: the build tree's, in
# sight this time, is not taken in its place.
rm "$module"
got=$(env QT_QPA_PLATFORM=offscreen timeout 60 "$root/bin/lcfilter" --check-modules 2>&1)
status=$?
((status == 1)) || fail "without its module the installed lcfilter exited $status: $got"

((failures == 0))
