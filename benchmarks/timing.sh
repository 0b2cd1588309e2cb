# shellcheck shell=bash
# Sourced by the benchmark scripts: how they time a command and take the median of their runs.

# Milliseconds, to a tenth, of one run of the command given, its output thrown away. Read from the
# shell's own clock: starting a `date` for each reading would add its time to every run.
elapsed() {
  local start=${EPOCHREALTIME//[^0-9]/}
  "$@" >/dev/null
  local end=${EPOCHREALTIME//[^0-9]/}
  local us=$((end - start))
  printf '%d.%d\n' $((us / 1000)) $((us % 1000 / 100))
}

# The median of the numbers read, one per line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The medians of RUNS runs of each command named (arrays holding a command each), run in turn so that a
# machine that speeds up or slows down during the runs weighs on every one alike: one line of medians.
medians_in_turn() {
  local runs=$1
  shift
  local names=("$@") times=() line=()
  for _ in $(seq "$runs"); do
    for i in "${!names[@]}"; do
      local -n command=${names[$i]}
      times[i]+="$(elapsed "${command[@]}") "
      unset -n command
    done
  done
  for i in "${!names[@]}"; do
    # shellcheck disable=SC2086 # each entry is the run times separated by blanks
    line+=("$(printf '%s\n' ${times[i]} | median)")
  done
  echo "${line[@]}"
}
