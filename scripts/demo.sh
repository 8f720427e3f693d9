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
# With a display the host prints the demo note through the desktop's printer
# dialog (the product workbench takes its place once it exists); without one
# it prints the note into a PDF file.
note=(ex_imprime_nota_entrada_kelvano 1001)
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/host/orbelan-host" --db "dbname=$ORBELAN_DEMO_DB" "${note[@]}"
fi
pdf=$build/demo-entry-note.pdf
"$build/host/orbelan-host" --db "dbname=$ORBELAN_DEMO_DB" "${note[@]}" --pdf "$pdf"
echo "Demo entry note 1001 printed to $pdf"
