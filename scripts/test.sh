#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# CI builds with warnings as errors.
"$root/scripts/build.sh" -DORBELAN_WERROR=ON
"$root/database/pg.sh" template
eval "$("$root/database/pg.sh" env)"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
# Every test, the host and the benchmarks again under AddressSanitizer and UBSan.
"$root/scripts/sanitized.sh"
