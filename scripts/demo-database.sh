#!/usr/bin/env bash
# Starts the demo agent's database for scripts/run.sh: the private cluster in the folder given
# (made when missing) and in it the database "qel" with the demo data (created when missing).
# Given the settings writer and a settings file, it then writes the demo agent's settings for
# that database (qel/shell/app/tools/write-demo-settings.sh: procesat 0, so that the first login
# registers the agent as at a new installation) when this start created the database, or when
# the file is missing or names another database. A file that names the database this start
# found is kept, with the first login's mark and any change made to it: a file left from a
# database since removed would name the same socket folder and database name, and its mark would
# keep the new database's first login from registering the agent.
#
#   demo-database.sh <cluster folder> [<qel_write_settings> <settings file>]
set -euo pipefail
[ $# -eq 1 ] || [ $# -eq 3 ] ||
  { echo "usage: $0 <cluster folder> [<qel_write_settings> <settings file>]" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
psql_bin=${TARVO_PG_BINDIR:-/usr/lib/postgresql/15/bin}/psql

"$top/scripts/pg-cluster.sh" start "$1"
# The socket folder as psql and the settings file name it: an absolute path.
cluster=$(cd "$1" && pwd)

created=no
if [ -x "$top/db/create-database.sh" ]; then
  found=$("$psql_bin" -X -q -A -t -v ON_ERROR_STOP=1 -h "$cluster" -p 5432 -U postgres -d postgres \
    -c "select 1 from pg_database where datname = 'qel'")
  "$top/db/create-database.sh" "$cluster" qel --if-missing
  [ -n "$found" ] || created=yes
fi

if [ $# -eq 3 ]; then
  only_other=(--if-other-database)
  [ $created = no ] || only_other=()
  "$top/qel/shell/app/tools/write-demo-settings.sh" "${only_other[@]}" "$2" "$cluster" qel "$3"
fi
