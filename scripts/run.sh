#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database on first run and starts the program
# on it (under a virtual display when there is none). Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
data=${CALVENTO_DATA_DIR:-$root/run}
"$root/scripts/deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh"

mkdir -p "$data"
cli=("$build/src/main/calvento-cli" --config "$data/config.ini")
if [ ! -f "$data/config.ini" ]; then
  "${cli[@]}" configure --engine sqlite --database capa_demo
fi
if [ ! -f "$data/capa_demo.db" ] && grep -qi '^BD=capa_demo$' "$data/config.ini"; then
  "${cli[@]}" create --demo
fi
# The example mail templates the enrollment notices read from the working folder; one the user has
# edited is kept.
for template in "$root"/data/FormatoMail*.txt; do
  [ -f "$data/$(basename "$template")" ] || cp "$template" "$data/"
done

cd "$data"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/src/main/calvento" "$@"
fi
exec "$build/src/main/calvento" "$@"
