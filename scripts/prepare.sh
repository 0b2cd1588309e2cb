# Sourced by the scripts that run on both engines (tests, benchmarks): installs what is missing,
# builds the program, its tests and benchmarks into $build, starts a throw-away PostgreSQL cluster on
# a free loopback port, exports the environment the suites and benchmarks read, and stops and
# removes the cluster when the calling script exits. Needs $root (the project folder) and $build.
"$root/scripts/deps.sh"
# The benchmarks are built too (unless CALVENTO_BENCHMARKS=OFF): a quick run of each is part of the
# suite, so none of them rots.
CALVENTO_CMAKE_ARGS="${CALVENTO_CMAKE_ARGS:-} -DCALVENTO_BUILD_BENCHMARKS=${CALVENTO_BENCHMARKS:-ON}" \
  BUILD_DIR=$build "$root/scripts/build.sh"

pgdir=$(mktemp -d /tmp/calvento-pg.XXXXXX)
cleanup_pg() { "$root/scripts/pg-cluster.sh" stop "$pgdir"; rm -rf "$pgdir"; }
trap cleanup_pg EXIT
pgport=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
eval "$("$root/scripts/pg-cluster.sh" start "$pgdir" "$pgport")"
export CALVENTO_REQUIRE_PG=1
