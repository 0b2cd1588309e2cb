#!/usr/bin/env bash
# Times `calvento-cli run "SELECT * FROM t"` against the sqlite3 shell printing the same table
# tab-separated with headers, both to /dev/null, on a throw-away SQLite database whose table t has
# 20 columns of mixed text, numbers and dates. Prints the median times, their ratio and the peak memory.
#
#   bash benchmarks/cli_run_benchmark.sh [ROWS=10000] [RUNS=7] [CLI=build/src/main/calvento-cli]
set -euo pipefail
rows=${1:-10000}
runs=${2:-7}
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${3:-$root/build/src/main/calvento-cli}
[ -x "$cli" ] || { echo "No se encontró calvento-cli en $cli (compile primero o indíquelo)." >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "Falta el shell sqlite3." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
config=$work/config.ini
db=$work/bench.db
"$cli" --config "$config" configure --engine sqlite --server "$work" --database bench.db >/dev/null
"$cli" --config "$config" create >/dev/null

sqlite3 "$db" <<SQL
CREATE TABLE t (
  id INTEGER, nombre VARCHAR(60), apellido VARCHAR(60), rfc VARCHAR(13), curp VARCHAR(18),
  puesto VARCHAR(40), area VARCHAR(40), correo VARCHAR(80), horas NUMERIC(6,2), costo NUMERIC(12,2),
  calificacion NUMERIC(5,2), asistencias INTEGER, faltas INTEGER, empresa INTEGER, alta DATE,
  baja DATE, inicio DATETIME, fin DATETIME, nota TEXT, activo INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $rows)
INSERT INTO t SELECT i, 'Nombre ' || i, 'Apellido Martínez ' || (i % 97), printf('ABCD%06d%03d', i % 999999, i % 997),
  printf('CURP%014d', i), 'Puesto ' || (i % 13), 'Área ' || (i % 7), 'persona' || i || '@empresa.mx',
  (i % 40) + 0.5, (i * 37 % 100000) / 100.0, (i % 100) / 10.0, i % 30, i % 5, 1 + i % 3,
  date('2020-01-01', '+' || (i % 2000) || ' days'),
  CASE WHEN i % 4 = 0 THEN NULL ELSE date('2024-01-01', '+' || (i % 700) || ' days') END,
  datetime('2026-01-01 08:00:00', '+' || (i % 5000) || ' hours'),
  datetime('2026-01-01 17:30:00', '+' || (i % 5000) || ' hours'),
  CASE WHEN i % 10 = 0 THEN NULL ELSE 'Observación del renglón ' || i || ' sobre el curso' END, i % 2
FROM n;
SQL

# shellcheck source=benchmarks/timing.sh
source "$root/benchmarks/timing.sh"

# Peak resident memory in kB: GNU time where installed, otherwise not measured.
peak() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
  else
    echo "n/d"
  fi
}

cli_run=("$cli" --config "$config" run "SELECT * FROM t")
shell_run=(sqlite3 -tabs -header "$db" "SELECT * FROM t")
# shellcheck disable=SC2034 # read by name in medians_in_turn, as the two above
fixed_run=("$cli" --config "$config" run "SELECT 1")
"${cli_run[@]}" >/dev/null # warm the file cache for both
read -r cli_ms shell_ms fixed_ms < <(medians_in_turn "$runs" cli_run shell_run fixed_run)
echo "renglones: $rows x 20 columnas, $runs corridas (medianas)"
echo "calvento-cli run:  ${cli_ms} ms  (arranque, SELECT 1: ${fixed_ms} ms)"
echo "sqlite3 -tabs:     ${shell_ms} ms"
awk -v a="$cli_ms" -v b="$shell_ms" 'BEGIN { printf "proporción:        %.2f\n", (b > 0 ? a / b : 0) }'
echo "memoria máxima:    calvento-cli $(peak "${cli_run[@]}") kB, sqlite3 $(peak "${shell_run[@]}") kB"
