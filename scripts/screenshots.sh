#!/usr/bin/env bash
# Takes PNG screenshots of the main program on Qt's offscreen platform: the main window before
# and after a login, the login dialog, agent personalisation, the exploitation authorisation
# editor, the export and the two import dialogs, the About box, the message box (and a
# question), an open menu, the retention report editor, the species dialog, the parcel
# handover report and its exploitation result, every register list and every register editor,
# the act editor with its calculation pages, a date field's calendar, the backup's folder chooser,
# the package import's file chooser and the print dialog with its chooser of the file to print
# to and its printer properties. The login runs against a private demo database that exists
# only for this run.
#
#   scripts/screenshots.sh [output folder]      (default: build/screenshots)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_BUILD_DIR:-$top/build}
out=${1:-$build/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

TARVO_TARGETS="qel_screenshots qel_write_settings qel_registers_screenshots" "$top/scripts/build.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-shots-XXXXXX")
# The database server may run under its own account (see pg-cluster.sh): it must reach its folder.
chmod 0755 "$work"
cleanup() {
  "$top/scripts/pg-cluster.sh" remove "$work/cluster" || true
  rm -rf -- "$work"
}
trap cleanup EXIT

"$top/scripts/pg-cluster.sh" start "$work/cluster" --fast
"$top/db/create-database.sh" "$work/cluster" qel
"$top/qel/shell/app/tools/write-demo-settings.sh" "$build/app/qel_write_settings" \
  "$work/cluster" qel "$work/app/Tarvo_Agent.cfg"

# One 1440 x 900 screen, so that the maximised window has a desktop's proportions.
cat >"$work/screen.json" <<'JSON'
{ "screens": [ { "name": "shot", "x": 0, "y": 0, "width": 1440, "height": 900,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }
JSON
QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" \
  "$build/app/qel_screenshots" "$out" "$work/app" sa "${TARVO_DEMO_PASSWORD:-tarvo-demo}"

# The register lists (after "Cauta" on the demo data) and their editors, with the property deed's
# dialogs on a sample deed; this program starts a demo database of its own.
QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json" \
  "$build/app/qel_registers_screenshots" "$out" --source "$top"
