#!/usr/bin/env bash
# Sets up, builds and starts the window. Afterwards build/apps/lcfilter/lcfilter
# starts it again without building.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
source scripts/ccache.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target lcfilter lcfilter-cli
exec build/apps/lcfilter/lcfilter "$@"
