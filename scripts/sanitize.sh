#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into ${BUILD_DIR:-build-asan} and runs
# the whole suite once on SQLite and PostgreSQL, the way scripts/test.sh runs it. Arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build-asan}
export CALVENTO_CMAKE_ARGS="-DCALVENTO_SANITIZE=ON"
# The benchmarks' quick run belongs to the plain suite: timings under the sanitizers say nothing.
export CALVENTO_BENCHMARKS=OFF
# Any report fails the test that shows it; leaks are checked, but for the few that live in libraries we do not
# build (scripts/sanitize.supp says which and why).
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/sanitize.supp:print_suppressions=0
start=$SECONDS
report() { echo "sanitize.sh: $((SECONDS - start)) s (build and suite)"; }
trap report EXIT
"$root/scripts/test.sh" "$@"
