#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into ${FUZZ_BUILD_DIR:-build-fuzz} and runs each for
# SECONDS (default 60) from its seed corpus in fuzz/corpus/<target>; any crash, leak, sanitizer report or
# broken property fails the script, and the input that shows it is kept in the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
"$root/scripts/deps.sh"
start=$SECONDS
BUILD_DIR=$build CALVENTO_CMAKE_ARGS="-DCMAKE_CXX_COMPILER=clang++ -DCALVENTO_FUZZ=ON" \
  "$root/scripts/build.sh"
echo "fuzz.sh: build $((SECONDS - start)) s"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/sanitize.supp:print_suppressions=0
failed=()
for corpus in "$root"/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  # New inputs go to a scratch folder first, so the corpus in the repository only changes by hand.
  work="$build/runs/$target"
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/artifacts"
  began=$SECONDS
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$corpus" >"$work/log" 2>&1; then
    echo "fuzz.sh: $target $((SECONDS - began)) s, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs"
  else
    echo "fuzz.sh: $target FAILED after $((SECONDS - began)) s; log $work/log, input in $work/artifacts/"
    tail -n 40 "$work/log"
    failed+=("$target")
  fi
done
echo "fuzz.sh: total $((SECONDS - start)) s"
[ ${#failed[@]} -eq 0 ] || { echo "fuzz.sh: failed: ${failed[*]}"; exit 1; }
