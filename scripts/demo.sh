#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs the main job on the
# demo database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
"$root/database/pg.sh" demo
eval "$("$root/database/pg.sh" env)"
build=${BUILD_DIR:-$root/build}
# With a display the host opens the product workbench on the demo database;
# without one it prints the demo entry note into a PDF file.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/host/orbelan-host" --db "dbname=$ORBELAN_DEMO_DB user=ORBUSER" workbench
fi
note=(ex_imprime_nota_entrada_kelvano 1001)
pdf=$build/demo-entry-note.pdf
"$build/host/orbelan-host" --db "dbname=$ORBELAN_DEMO_DB" "${note[@]}" --pdf "$pdf"
echo "Demo entry note 1001 printed to $pdf"
