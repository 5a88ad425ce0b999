#!/usr/bin/env bash
# Installs the Debian 12 packages a command needs, when any is missing; quick
# when everything is in place.
#
#   scripts/setup.sh run      building and running the program (scripts/run.sh)
#   scripts/setup.sh test     that, and the tests (scripts/test.sh)
#   scripts/setup.sh bench    that of run, and the benchmarks (scripts/bench.sh)
set -euo pipefail

run=(
    g++ cmake ninja-build pkg-config
    # a compiler cache shared by every build tree and clone (scripts/ccache.sh)
    ccache
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-ipafont-gothic
    # Qt's own dialogs in Japanese (qtbase_ja.qm)
    qt6-translations-l10n
    libeigen3-dev libqcustomplot-dev qt6-svg-dev
    # Jacobi elliptic functions and elliptic integrals (header-only)
    libboost-dev
)
test=(
    libgtest-dev libgmock-dev
    # the build sheet's test reads its PDF back (pdftotext, pdfinfo, pdffonts, pdftoppm)
    poppler-utils
    clang libclang-rt-14-dev
    # the Clang build with link-time optimisation (scripts/clang.sh)
    lld
    # the installed program's test: a mount namespace to hide the build tree in
    util-linux mount binutils
    ngspice
    # the Touchstone cross-check (tests/touchstone/skrf_check.py)
    python3-scikit-rf
    desktop-file-utils appstream
    # the design files' type, read as the desktop reads it (tests/packaging)
    shared-mime-info
    # cpack's Debian package, built by the packaging test
    dpkg-dev file
)
bench=(
    libbenchmark-dev libngspice0-dev
)

case "${1:-}" in
    run) packages=("${run[@]}") ;;
    test) packages=("${run[@]}" "${test[@]}") ;;
    bench) packages=("${run[@]}" "${bench[@]}") ;;
    *) echo "usage: scripts/setup.sh run|test|bench" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [[ $(id -u) != 0 ]]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
