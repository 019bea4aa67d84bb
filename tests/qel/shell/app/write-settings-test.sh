#!/usr/bin/env bash
# The settings writer's --if-other-database: a file that already names the same server and
# database is kept as it is (the first login's mark, a change made to it); a missing file, a
# damaged one and one of another database are written afresh. Then the demo start
# (scripts/demo-database.sh) on a private cluster: a start that finds the demo database keeps
# the marked file, one that creates it anew (after the cluster was removed) writes it again.
#
#   write-settings-test.sh <qel_write_settings>
set -euo pipefail
writer=$1
top=$(cd "$(dirname "$0")/../../../.." && pwd)
folder=$(mktemp -d)
cluster=
cleanup() {
  [ -z "$cluster" ] || "$top/scripts/pg-cluster.sh" remove "$cluster"
  rm -rf "$folder"
}
trap cleanup EXIT
file=$folder/Tarvo_Agent.cfg
fail() { echo "FAIL: $*" >&2; exit 1; }
write() { "$writer" --if-other-database "$file" DB/server=/run/demo "DB/database_server=$1" PERSOANA/procesat=0; }

write qel
[ -s "$file" ] || fail "a missing file is not written"

# The first login marks the file; the next start keeps the mark.
"$writer" "$file" DB/server=/run/demo DB/database_server=qel PERSOANA/procesat=1
cp "$file" "$folder/marked"
write qel
cmp -s "$file" "$folder/marked" || fail "a file of the same database is written again"

write other
cmp -s "$file" "$folder/marked" && fail "a file of another database is kept"
cp "$file" "$folder/other"
write qel
cmp -s "$file" "$folder/other" && fail "a file of another database is kept"

printf 'not a settings file' >"$file"
write qel
[ "$(cat "$file")" != "not a settings file" ] || fail "a damaged file is kept"

# The cluster folder is named as the test clusters are, with this process as its owner, so that
# pg-cluster.sh sweep removes it should the test be killed.
cluster=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-pg-XXXXXX")
demo_start() {
  "$top/scripts/demo-database.sh" "$cluster" "$writer" "$file" >/dev/null
  echo $$ >"$cluster/owner.pid"
}
mark() { "$writer" "$file" "DB/server=$cluster" DB/database_server=qel PERSOANA/procesat=1; }

rm -f "$file"
demo_start
[ -s "$file" ] || fail "the first demo start writes no settings file"
mark
cp "$file" "$folder/marked"
demo_start
cmp -s "$file" "$folder/marked" || fail "a start that finds the demo database writes the file again"

"$top/scripts/pg-cluster.sh" remove "$cluster"
demo_start
cmp -s "$file" "$folder/marked" && fail "a start that creates the demo database keeps the marked file"
echo "ok"
