#!/usr/bin/env bash
# Configures and builds into ${BUILD_DIR:-build}; CALVENTO_CMAKE_ARGS adds configure options (words).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CALVENTO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
