#!/usr/bin/env bash
# Runs every benchmark built in BUILD (default build/) and prints their tables, on SQLite and, when
# CALVENTO_TEST_PG names a server, on PostgreSQL (scripts/benchmarks.sh starts one).
#   benchmarks/run-all.sh [--prueba] [BUILD]
# --prueba runs each one once on a small workload: it checks that they all still work, not how fast.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quick=0
if [ "${1:-}" = "--prueba" ]; then quick=1; shift; fi
build=$(cd "${1:-$root/build}" && pwd)
bin=$build/benchmarks
work=$(mktemp -d /tmp/calvento-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

section() { printf '\n== %s ==\n' "$1"; }

if [ $quick = 1 ]; then
  section "Pantallas (base de demostración)"; "$bin/screens_benchmark" 1 --demo
  section "Rejilla de listas"; "$bin/browse_benchmark" 500 1
  section "Inscripción y programación automática"; "$bin/enrollment_benchmark" 300 200 1
  section "Plan anual"; "$bin/plan_benchmark" 200 2 1
  section "Libros de Excel"; "$bin/workbook_benchmark" all 1000 "$work"
  section "Reportes PDF"; "$bin/report_benchmark" all "$work" --prueba
  section "Constancias DC-3 por correo"; "$bin/mail_benchmark" 10 1
  section "calvento-cli run"; "$root/benchmarks/cli_run_benchmark.sh" 100 1 "$build/src/main/calvento-cli"
  section "Arranque"; "$root/benchmarks/startup_benchmark.sh" 1 "$build"
else
  section "Pantallas sobre la empresa grande"; "$bin/screens_benchmark" 5
  section "Rejilla de listas"; "$bin/browse_benchmark" 20000 5
  section "Inscripción y programación automática"; "$bin/enrollment_benchmark"
  section "Plan anual"; "$bin/plan_benchmark"
  section "Libros de Excel"; "$bin/workbook_benchmark" all 100000 "$work"
  section "Reportes PDF"; "$bin/report_benchmark" all "$work"
  section "Constancias DC-3 por correo"; "$bin/mail_benchmark" 200 3
  section "calvento-cli run"; "$root/benchmarks/cli_run_benchmark.sh" 10000 7 "$build/src/main/calvento-cli"
  section "Arranque"; "$root/benchmarks/startup_benchmark.sh" 11 "$build"
fi
