#!/usr/bin/env bash
# Installs what is missing, builds the program with its benchmarks, starts a throw-away PostgreSQL
# cluster and runs every benchmark on SQLite and PostgreSQL (benchmarks/run-all.sh), printing their
# tables. The large company is made once per engine (a few minutes each); arguments go to run-all.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
source "$root/scripts/prepare.sh"
"$root/benchmarks/run-all.sh" "$@" "$build"
