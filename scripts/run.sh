#!/usr/bin/env bash
# Installs what is missing, builds, starts the demo agent's local database and the main program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_BUILD_DIR:-$top/build}
demo=${TARVO_DEMO_DIR:-$top/.demo}
"$top/scripts/install-deps.sh"
# Only what the program needs: the programs, the libraries (the report library brings the report
# definitions into the application folder) and the settings writer; scripts/test.sh builds the
# tests too.
TARVO_TARGETS="qel pachetor prinvex olvane velpatch qel_write_settings" "$top/scripts/build.sh"
if [ -x "$build/app/qel" ] && [ -x "$build/app/qel_write_settings" ]; then
  # The demo cluster's database "qel" and the demo agent's settings file for it in the
  # application folder, written when this start created the database, when there is none or when
  # it names another database (procesat 0: the first login registers the agent, as at a new
  # installation). One that names the database this start found is kept, with the first login's
  # mark and any change made to it.
  "$top/scripts/demo-database.sh" "$demo/cluster" "$build/app/qel_write_settings" "$build/app/Tarvo_Agent.cfg"
  echo "Log in with the user sa and the password ${TARVO_DEMO_PASSWORD:-tarvo-demo}."
  exec "$build/app/qel"
fi
"$top/scripts/demo-database.sh" "$demo/cluster"
echo "The demo database runs in $demo/cluster (socket folder); the main program is not built yet."
