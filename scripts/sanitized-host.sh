#!/usr/bin/env bash
# orbelan-host and liborbelan.so built with AddressSanitizer and UBSan (only
# these two targets and the translator's fuzzer, into build-asan/), run against
# a scratch clone of the test template with the demo notes: DBSync, entry-note
# prints (one page, a continuous form over three pages, Pinwella over two) and
# LibExit must finish without a sanitizer report, and so must the fuzzer's run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$root/build-asan}
BUILD_DIR=$build BUILD_TYPE=RelWithDebInfo BUILD_TARGETS="orbelan orbelan-host fuzz_translator" "$root/scripts/build.sh" \
  -DORBELAN_SANITIZE=ON -DORBELAN_TESTS=ON -DORBELAN_BENCHMARKS=OFF -DORBELAN_WERROR=ON

"$root/database/pg.sh" template
eval "$("$root/database/pg.sh" env)"
db=orbelan_asan_$$
psql -X -q -v ON_ERROR_STOP=1 -d postgres -c "create database $db template $ORBELAN_TEMPLATE_DB"
trap 'psql -X -q -d postgres -c "drop database if exists $db with (force)" >/dev/null' EXIT
for f in "$root"/database/demo/*.sql; do psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$f" >/dev/null; done

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build/host/orbelan-host" --db "dbname=$db"
"$build/host/orbelan-host" --db "dbname=$db" ex_imprime_nota_entrada_kelvano 1001 --pdf "$build/asan-entry-note.pdf"
"$build/host/orbelan-host" --db "dbname=$db" ex_ImpressaoNotaEntradaCoravelo 1605 --pdf "$build/asan-continuous-note.pdf"
"$build/host/orbelan-host" --db "dbname=$db" ex_imprime_nota_entrada_pinwella 1613 --text "$build/asan-pinwella-note.txt"
echo "orbelan-host: DBSync, a print and LibExit ran clean under AddressSanitizer and UBSan"
# The Oracle translator on generated and mutated statements, for 45 seconds.
"$build/tests/platform/db/fuzz_translator" 45
