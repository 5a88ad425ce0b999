#!/usr/bin/env bash
# The Debian package CPack makes of the build: the files it installs, that
# they hang together (the entry starts an installed program and names an
# installed icon), that the installed tool runs, and that its dependencies
# come from the libraries the programs link.
#   package_test.sh CPACK BUILD_DIR APP_ID
set -u
cpack=$1 build=$2 id=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$dir/out" >"$dir/log" 2>&1; then
    cat "$dir/log"
    exit 1
fi
debs=("$dir"/out/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { echo "FAIL: not one package: ${debs[*]}"; exit 1; }
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{print $6}' >"$dir/files"
for f in usr/bin/lcfilter usr/bin/lcfilter-cli \
    usr/share/applications/$id.desktop \
    usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/metainfo/$id.metainfo.xml \
    usr/share/mime/packages/$id.xml \
    usr/share/doc/lcfilter/LICENSE; do
    grep -qx "\./$f" "$dir/files" || fail "the package does not install /$f"
done
grep -q "lcfilter-screenshot" "$dir/files" && fail "the package installs the screenshot tool"
# The core the programs link, and the response window's module beside it,
# where the installed program looks for it.
for f in liblcf_core.so liblcf_response_window.so; do
    grep -qx "\./usr/lib/lcfilter/$f" "$dir/files" || fail "the package does not install $f in /usr/lib/lcfilter"
done

depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqcustomplot2.1-qt6 libqt6svg6 fonts-ipafont-gothic qt6-translations-l10n; do
    grep -qxF "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done

dpkg-deb -x "$deb" "$dir/root"
entry=$dir/root/usr/share/applications/$id.desktop
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -x $dir/root/usr/bin/$exec ]] || fail "the entry starts $exec, which the package does not install"
[[ -f $dir/root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "the entry's icon $icon is not installed"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$dir/root/usr/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo does not launch $id.desktop"
# The entry opens the design files it names, whose type the package declares
# for *.lcf as shared-mime-info reads it.
mime=$(sed -n 's/^MimeType=//p' "$entry")
[[ $mime == "application/x-lcfilter-design;" ]] || fail "the entry's MimeType is $mime"
grep -q '^Exec=lcfilter %f$' "$entry" || fail "the entry does not pass the file: $(grep ^Exec= "$entry")"
mkdir -p "$dir/mime/packages"
cp "$dir/root/usr/share/mime/packages/$id.xml" "$dir/mime/packages/"
if update-mime-database "$dir/mime" >"$dir/mime.log" 2>&1; then
    grep -q '^50:application/x-lcfilter-design:\*\.lcf$' "$dir/mime/globs2" \
        || fail "shared-mime-info does not give *.lcf the type: $(cat "$dir/mime/globs2")"
else
    fail "shared-mime-info refuses the type: $(cat "$dir/mime.log")"
fi
grep -q "GNU GENERAL PUBLIC LICENSE" "$dir/root/usr/share/doc/lcfilter/LICENSE" || fail "the licence is not the GPL"

got=$("$dir/root/usr/bin/lcfilter-cli" constant-k 10 1 50 | head -1)  # with the packaged core
[[ $got == $'Text17\t7.96' ]] || fail "the installed lcfilter-cli printed: $got"

((failures == 0))
