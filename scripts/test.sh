#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL cluster and runs every test on
# SQLite and PostgreSQL.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
# The benchmarks are built too: a quick run of each is part of the suite, so none of them rots.
CALVENTO_CMAKE_ARGS="${CALVENTO_CMAKE_ARGS:-} -DCALVENTO_BUILD_BENCHMARKS=ON" BUILD_DIR=$build "$root/scripts/build.sh"

source "$root/scripts/throwaway-pg.sh"

ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
