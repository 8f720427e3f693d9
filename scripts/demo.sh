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
exec "$build/host/orbelan-sql" --db "dbname=$ORBELAN_DEMO_DB" <<'SQL'
SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ZORPA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA
SQL
