#!/usr/bin/env bash
# The settings writer's --if-other-database: a file that already names the same server and
# database is kept as it is (the first login's mark, a change made to it); a missing file, a
# damaged one and one of another database are written afresh.
#
#   write-settings-test.sh <qel_write_settings>
set -euo pipefail
writer=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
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
echo "ok"
