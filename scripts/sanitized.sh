#!/usr/bin/env bash
# The whole project built with AddressSanitizer and UBSan into build-asan/:
# every test, the host as a host runs the library (DBSync, entry-note prints:
# one page, a continuous form over three pages, Pinwella over two; LibExit),
# the translator's fuzzer for 45 seconds and one short iteration of every
# benchmark must finish without a sanitizer report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$root/build-asan}
BUILD_DIR=$build BUILD_TYPE=RelWithDebInfo "$root/scripts/build.sh" \
  -DORBELAN_SANITIZE=ON -DORBELAN_TESTS=ON -DORBELAN_BENCHMARKS=ON -DORBELAN_WERROR=ON

"$root/database/pg.sh" template
eval "$("$root/database/pg.sh" env)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0

(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900)

db=orbelan_asan_$$
psql -X -q -v ON_ERROR_STOP=1 -d postgres -c "create database $db template $ORBELAN_TEMPLATE_DB"
trap 'psql -X -q -d postgres -c "drop database if exists $db with (force)" >/dev/null' EXIT
for f in "$root"/database/demo/*.sql; do psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$f" >/dev/null; done
PGDATABASE=$db "$build/host/orbelan-host"
PGDATABASE=$db "$build/host/orbelan-host" ex_imprime_nota_entrada_kelvano 1001 --pdf "$build/asan-entry-note.pdf"
PGDATABASE=$db "$build/host/orbelan-host" ex_ImpressaoNotaEntradaCoravelo 1605 --pdf "$build/asan-continuous-note.pdf"
PGDATABASE=$db "$build/host/orbelan-host" ex_imprime_nota_entrada_pinwella 1613 --text "$build/asan-pinwella-note.txt"
echo "orbelan-host: DBSync, a print and LibExit ran clean under AddressSanitizer and UBSan"

# The Oracle translator on generated and mutated statements, for 45 seconds.
"$build/tests/platform/db/fuzz_translator" 45

for bench in "$build"/benchmarks/bench_*; do
  # benchmark programs only: not their build folders or the load probe
  [ -f "$bench" ] && [ -x "$bench" ] && [[ $bench != *_probe ]] || continue
  ORBELAN_BENCH_SMOKE=1 "$bench" --benchmark_min_time=0 >/dev/null
done
echo "benchmarks: one short iteration each ran clean under AddressSanitizer and UBSan"
