#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL cluster for the tests, on loopback only.
#   scripts/pg-cluster.sh start DIR PORT   -> prints the environment the test suites read
#   scripts/pg-cluster.sh stop DIR
set -euo pipefail
action=$1 dir=$2 port=${3:-55432}
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_pg() { cd /;  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
case "$action" in
start)
  mkdir -p "$dir"
  [ "$(id -u)" = 0 ] && chown postgres "$dir"
  pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
  pwfile=$(mktemp); echo "$pw" > "$pwfile"; [ "$(id -u)" = 0 ] && chown postgres "$pwfile"
  as_pg "$bindir/initdb" -D "$dir/data" -U calvento --pwfile="$pwfile" -A scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
  rm -f "$pwfile"
  as_pg "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $dir/data -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" start >/dev/null
  echo "export CALVENTO_TEST_PG=127.0.0.1:$port CALVENTO_TEST_PG_USER=calvento CALVENTO_TEST_PG_PASSWORD=$pw"
  ;;
stop)
  [ -d "$dir/data" ] && as_pg "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  ;;
esac
