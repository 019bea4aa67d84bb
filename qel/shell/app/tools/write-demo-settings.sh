#!/usr/bin/env bash
# Writes the demo agent's settings file for an agent database made with the demo data:
# DB/server = the cluster's socket folder, the database name, and the PERSOANA values of the
# demo agent's legal person (id 3) as the demo database holds them, with procesat 0, so that the
# first login registers the agent as it does at a new installation. With --if-other-database, a
# settings file that already names that socket folder and database is kept as it is (the first
# login's mark and the changes made to it since stay).
#
#   write-demo-settings.sh [--if-other-database] <qel_write_settings> <cluster-socket-dir> <dbname> <settings file>
set -euo pipefail

only_other=()
if [ "${1:-}" = --if-other-database ]; then
  only_other=(--if-other-database)
  shift
fi
[ $# -eq 4 ] || { echo "usage: $0 [--if-other-database] <qel_write_settings> <socket-dir> <dbname> <file>" >&2; exit 2; }
writer=$1
sockdir=$2
db=$3
file=$4
agent=3
psql_bin=${TARVO_PG_BINDIR:-/usr/lib/postgresql/15/bin}/psql

query() {
  "$psql_bin" -X -q -A -t -F $'\x1f' -v ON_ERROR_STOP=1 -h "$sockdir" -p 5432 -U postgres -d "$db" \
    -c "$1"
}

person=$(query "select denumire, coalesce(cf_atribut, ''),
    coalesce(regexp_replace(cf_cnp_numar::text, '\.0*$', ''), ''), coalesce(nr_registru, ''),
    coalesce(to_char(data_infiintare, 'DD.MM.YYYY.HH24.MI.SS'), ''),
    coalesce(to_char(data_desfiintare, 'DD.MM.YYYY.HH24.MI.SS'), ''),
    coalesce(id_tip_judet, 0), coalesce(id_tip_localitate, 0), coalesce(adresa, ''),
    coalesce(telefon, ''), coalesce(fax, ''), coalesce(email, ''),
    coalesce(persoana_contact, ''), coalesce(id_tip_persoana, 0)
  from tip_persoana_fj where id = $agent")
if [ -z "$person" ]; then
  echo "$0: the database $db holds no demo agent (person $agent)" >&2
  exit 1
fi
IFS=$'\x1f' read -r denumire cf_atribut cf_numar nr_reg data_inf data_desf judet localitate \
  adresa telefon fax email contact tip <<<"$person"

args=(
  "DB/server=$sockdir" "DB/database_server=$db" "DB/user_server=" "DB/psw_server="
  "PERSOANA/procesat=0" "PERSOANA/id=$agent" "PERSOANA/denumire=$denumire"
  "PERSOANA/cf_atribut=$cf_atribut" "PERSOANA/cf_cnp_numar=$cf_numar"
  "PERSOANA/nr_registru=$nr_reg" "PERSOANA/data_infiintare=$data_inf"
  "PERSOANA/data_desfiintare=$data_desf" "PERSOANA/id_tip_judet=$judet"
  "PERSOANA/id_tip_localitate=$localitate" "PERSOANA/adresa=$adresa"
  "PERSOANA/telefon=$telefon" "PERSOANA/fax=$fax" "PERSOANA/email=$email"
  "PERSOANA/persoana_contact=$contact" "PERSOANA/tip_persoana=$tip"
)
mapfile -t activities < <(query "select id_tip_obiect_activitate, coalesce(obiect_principal, 0)
  from tip_persoana_fj_oa where id_tip_persoana_fj = $agent order by id")
principal=0
index=0
oa=()
for row in "${activities[@]}"; do
  IFS=$'\x1f' read -r activity is_principal <<<"$row"
  oa+=("PERSOANA/oa_$index=$activity")
  [ "$is_principal" != "0" ] && principal=$activity
  index=$((index + 1))
done
args+=("PERSOANA/nr_oa=$index" "PERSOANA/oa_pp=$principal" "${oa[@]}")

mkdir -p "$(dirname "$file")"
"$writer" "${only_other[@]}" "$file" "${args[@]}"
