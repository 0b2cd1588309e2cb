#!/usr/bin/env bash
# Times the program from its start to its first window (`calvento --quit-after-init`, on a demo SQLite
# database made for the run) against a bare Qt window that opens and quits, and prints the medians and
# their ratio.
#
#   bash benchmarks/startup_benchmark.sh [RUNS=11] [BUILD=build]
set -euo pipefail
runs=${1:-11}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$root/build}" && pwd)
program=$build/src/main/calvento
cli=$build/src/main/calvento-cli
bare=$build/benchmarks/bare_window
for f in "$program" "$cli" "$bare"; do
  [ -x "$f" ] || { echo "No se encontró $f (compile primero)." >&2; exit 2; }
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
config=$work/config.ini
"$cli" --config "$config" configure --engine sqlite --server "$work" --database demo.db >/dev/null
"$cli" --config "$config" create --demo >/dev/null

# shellcheck source=benchmarks/timing.sh
source "$root/benchmarks/timing.sh"

program_run=("$program" --config "$config" --quit-after-init)
bare_run=("$bare")
"${program_run[@]}" >/dev/null 2>&1 || { echo "El programa no arrancó con $config." >&2; exit 1; }
"${bare_run[@]}" >/dev/null 2>&1 # warm the file cache for both
# Qt's warnings on a machine without a display go nowhere.
read -r program_ms bare_ms < <(medians_in_turn "$runs" program_run bare_run 2>/dev/null)
echo "arranque hasta la primera ventana, $runs corridas (medianas, plataforma $QT_QPA_PLATFORM)"
echo "calvento:          ${program_ms} ms"
echo "ventana Qt sin más: ${bare_ms} ms"
awk -v a="$program_ms" -v b="$bare_ms" 'BEGIN { printf "proporción:        %.2f\n", (b > 0 ? a / b : 0) }'
