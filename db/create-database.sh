#!/usr/bin/env bash
# Creates an agent's database from nothing in a running PostgreSQL cluster.
#
#   create-database.sh <cluster-socket-dir> <dbname> [--if-missing] [--no-demo]
#
# The cluster is reached over its Unix socket as the superuser "postgres". The database is owned
# by the group role tarvo_agent, and every object is created under that role, so that its
# members can run the program, the updater's scripts and restores. Loads schema/*.sql,
# seed/*.sql and (unless --no-demo) demo/*.sql in name order, in one transaction; a failed load
# leaves no database behind. With the demo data the login role "sa" is created (or its password
# reset) with the password from TARVO_DEMO_PASSWORD (default "tarvo-demo").
# --if-missing leaves an existing database alone.
set -euo pipefail

usage() {
  echo "usage: $0 <cluster-socket-dir> <dbname> [--if-missing] [--no-demo]" >&2
  exit 2
}

[ $# -ge 2 ] || usage
sockdir=$1
db=$2
shift 2
if_missing=0
demo=1
for arg in "$@"; do
  case "$arg" in
    --if-missing) if_missing=1 ;;
    --no-demo) demo=0 ;;
    *) usage ;;
  esac
done

if ! [[ "$db" =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]]; then
  echo "$0: the database name may hold only letters, digits and _" >&2
  exit 2
fi
db=${db,,}

here=$(cd "$(dirname "$0")" && pwd)
psql_bin=${TARVO_PG_BINDIR:-/usr/lib/postgresql/15/bin}/psql
demo_password=${TARVO_DEMO_PASSWORD:-tarvo-demo}

run_psql() {
  "$psql_bin" -X -q -A -t -v ON_ERROR_STOP=1 -h "$sockdir" -p 5432 -U postgres "$@"
}

exists=$(run_psql -d postgres -c "select 1 from pg_database where datname = '$db'")
if [ -n "$exists" ]; then
  if [ "$if_missing" -eq 1 ]; then
    exit 0
  fi
  echo "$0: the database $db exists already" >&2
  exit 1
fi

# Roles belong to the whole cluster: another agent database may have made them already.
run_psql -d postgres <<'SQL'
select 'create role tarvo_agent nologin'
 where not exists (select 1 from pg_roles where rolname = 'tarvo_agent') \gexec
SQL

run_psql -d postgres -c "create database $db owner tarvo_agent template template0 encoding 'UTF8'"

files=("$here"/schema/*.sql "$here"/seed/*.sql)
if [ "$demo" -eq 1 ]; then
  files+=("$here"/demo/*.sql)
fi
args=()
for f in "${files[@]}"; do
  [ -f "$f" ] && args+=(-f "$f")
done
args+=(-c "select tarvo_sincronizeaza_toate_id()")

# Notices (a table that an earlier file made already, ...) are not errors: only warnings and
# errors are printed.
if ! PGOPTIONS="-c role=tarvo_agent -c client_min_messages=warning" run_psql -d "$db" -1 "${args[@]}" >/dev/null; then
  run_psql -d postgres -c "drop database if exists $db" || true
  echo "$0: loading the database $db failed" >&2
  exit 1
fi

# The password reaches psql through its environment, not its command line.
if [ "$demo" -eq 1 ]; then
  TARVO_DEMO_PASSWORD_VALUE=$demo_password run_psql -d postgres <<'SQL'
\getenv pw TARVO_DEMO_PASSWORD_VALUE
set client_min_messages = warning;
select 'create role sa login' where not exists (select 1 from pg_roles where rolname = 'sa') \gexec
alter role sa login nosuperuser nocreatedb nocreaterole password :'pw';
grant tarvo_agent to sa;
SQL
fi
