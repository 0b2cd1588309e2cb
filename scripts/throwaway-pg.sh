# Sourced by the scripts that run on both engines: starts a throw-away PostgreSQL cluster on a free
# loopback port, exports the environment the suites and benchmarks read, and stops and removes it
# when the calling script exits. Needs $root (the project folder).
pgdir=$(mktemp -d /tmp/calvento-pg.XXXXXX)
cleanup_pg() { "$root/scripts/pg-cluster.sh" stop "$pgdir"; rm -rf "$pgdir"; }
trap cleanup_pg EXIT
pgport=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
eval "$("$root/scripts/pg-cluster.sh" start "$pgdir" "$pgport")"
export CALVENTO_REQUIRE_PG=1
