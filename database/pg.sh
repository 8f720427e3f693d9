#!/usr/bin/env bash
# The project's private PostgreSQL 15 cluster: a Unix socket only, run as a
# non-root user, reused when already running.
#
#   database/pg.sh start      start the cluster (initdb on first use)
#   database/pg.sh template   load database/schema into the template database tests clone
#   database/pg.sh demo       create the demo database (template + database/demo)
#   database/pg.sh env        print the libpq environment for this cluster
#   database/pg.sh stop       stop the cluster
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=/usr/lib/postgresql/15/bin
port=${ORBELAN_PGPORT:-54329}
template=orbelan_template
demo=orbelan_demo

run_as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The cluster lives in the project folder when the server's user can reach it,
# else in a folder of its own under /var/tmp named after the project path.
state_dir() {
  local dir=$root/.local
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$dir"
    if ! runuser -u postgres -- test -w "$dir"; then
      dir=/var/tmp/orbelan-pg-$(echo "$root" | md5sum | cut -c1-12)
      mkdir -p "$dir"; chown postgres: "$dir"
    fi
  fi
  echo "$dir"
}

state=$(state_dir)
data=$state/pgdata
sock=$state/pgsock
export PGHOST=$sock PGPORT=$port PGUSER=postgres PGDATABASE=postgres

psql_q() { "$bin/psql" -X -q -v ON_ERROR_STOP=1 "$@"; }

start() {
  if [ ! -s "$data/PG_VERSION" ]; then
    run_as_server mkdir -p "$data" "$sock"
    run_as_server "$bin/initdb" -D "$data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
    cat >>"$data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$sock'
port = $port
max_connections = 400
shared_buffers = 256MB
fsync = off
synchronous_commit = off
full_page_writes = off
datestyle = 'ISO, DMY'
CONF
  fi
  run_as_server mkdir -p "$sock"
  if ! run_as_server "$bin/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    run_as_server "$bin/pg_ctl" -D "$data" -l "$data/server.log" -w -t 60 start >/dev/null
  fi
}

files_hash() { cat "$@" | md5sum | cut -c1-32; }

# Rebuilds database $1 from template $2 (or empty) with the SQL files $3...
# when their content changed since the last build.
build_database() {
  local name=$1 from=$2; shift 2
  local hash; hash=$(files_hash "$@")
  local current
  current=$(psql_q -At -c "select shobj_description(oid, 'pg_database') from pg_database where datname = '$name'")
  [ "$current" = "files:$hash" ] && return 0
  psql_q -c "update pg_database set datistemplate = false where datname = '$name'" >/dev/null
  PGOPTIONS="-c client_min_messages=warning" psql_q -c "drop database if exists $name with (force)" >/dev/null
  if [ -n "$from" ]; then
    psql_q -c "create database $name template $from" >/dev/null
  else
    psql_q -c "create database $name" >/dev/null
  fi
  # A clone already holds its template's schema; the schema files still count in the hash.
  local f
  for f in "$@"; do
    if [ -n "$from" ] && [[ "$f" == */schema/* ]]; then continue; fi
    psql_q -d "$name" -f "$f" >/dev/null
  done
  psql_q -c "comment on database $name is 'files:$hash'" >/dev/null
}

schema_files() { ls "$root"/database/schema/*.sql; }
demo_files() { ls "$root"/database/demo/*.sql 2>/dev/null || true; }

template_db() {
  start
  # shellcheck disable=SC2046
  build_database "$template" "" $(schema_files)
  psql_q -c "update pg_database set datistemplate = true where datname = '$template'" >/dev/null
}

demo_db() {
  template_db
  # shellcheck disable=SC2046
  build_database "$demo" "$template" $(schema_files) $(demo_files)
}

case "${1:-}" in
  start) start ;;
  template) template_db ;;
  demo) demo_db ;;
  env) echo "export PGHOST='$sock' PGPORT=$port PGUSER=postgres ORBELAN_TEMPLATE_DB=$template ORBELAN_DEMO_DB=$demo" ;;
  stop) run_as_server "$bin/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true ;;
  *) sed -n '2,10p' "$0"; exit 2 ;;
esac
