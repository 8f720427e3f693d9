#!/usr/bin/env bash
# Pictures of the product workbench (list and editor over the demo products,
# of the technical-sheet windows over the demo sheets, and of the host's
# entry-note window over the demo notes,
# at their opening sizes on a 1280x800 screen) taken under Xvfb into
# build/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
"$root/database/pg.sh" template
eval "$("$root/database/pg.sh" env)"
out=$build/screenshots
mkdir -p "$out"
ORBELAN_SCREENSHOT_DIR=$out QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/products/test_products_screenshots" >/dev/null
ORBELAN_SCREENSHOT_DIR=$out QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/products/test_products_workflow_screenshots" >/dev/null
ORBELAN_SCREENSHOT_DIR=$out QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/technical_sheet/test_technical_sheet_screenshots" >/dev/null
ORBELAN_SCREENSHOT_DIR=$out QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/host/test_host_entry_notes" --gtest_filter='*Screenshot' >/dev/null
ls "$out"/*.png
