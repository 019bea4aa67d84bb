#!/usr/bin/env bash
# A private PostgreSQL 15 cluster in one folder: data in <dir>/data, the Unix socket in <dir>,
# no TCP port. Used by the tests (a temporary folder each) and by the demo run (a kept folder).
#
#   pg-cluster.sh start <dir> [--fast]   create the cluster when missing, then start it
#   pg-cluster.sh stop <dir>             stop the server (the folder stays)
#   pg-cluster.sh remove <dir>           stop the server and delete the folder
#   pg-cluster.sh sweep                  remove test clusters whose owning process has ended
#
# PostgreSQL refuses to run as root: under root the server runs as the account that Debian's
# package creates (postgres), and the folder is handed to it. The database superuser is always
# "postgres", reached over the socket without a password; every other role logs in with its
# password.
set -euo pipefail

bindir=${TARVO_PG_BINDIR:-/usr/lib/postgresql/15/bin}
port=5432

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

start() {
  local dir=$1 fast=${2:-}
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$dir"
    chmod 0700 "$dir"
  fi
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    as_server_user "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 \
      --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    as_server_user sh -c "cat > '$dir/data/pg_hba.conf'" <<'HBA'
local all postgres trust
local all all scram-sha-256
HBA
  fi
  if as_server_user "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
    return 0
  fi
  local opts="-c listen_addresses='' -k '$dir' -p $port"
  if [ "$fast" = "--fast" ]; then
    opts="$opts -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  fi
  as_server_user "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$opts" start \
    >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
}

stop() {
  local dir=$1
  [ -f "$dir/data/PG_VERSION" ] || return 0
  as_server_user "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
}

remove() {
  local dir=$1
  [ -d "$dir" ] || return 0
  stop "$dir"
  rm -rf -- "$dir"
}

sweep() {
  local d pid
  for d in "${TMPDIR:-/tmp}"/tarvo-pg-*; do
    [ -d "$d" ] || continue
    pid=$(cat "$d/owner.pid" 2>/dev/null || true)
    if [ -z "$pid" ]; then
      # A folder just made by another run may not have its owner yet: leave young ones alone.
      [ -n "$(find "$d" -maxdepth 0 -mmin +60)" ] && remove "$d"
    elif ! kill -0 "$pid" 2>/dev/null; then
      remove "$d"
    fi
  done
}

case "${1:-}" in
  start) start "$2" "${3:-}" ;;
  stop) stop "$2" ;;
  remove) remove "$2" ;;
  sweep) sweep ;;
  *) echo "usage: $0 start|stop|remove <dir> | sweep" >&2; exit 2 ;;
esac
