#!/usr/bin/env bash
# orbelan-host on a real X server (Xvfb, 1280x800) with a window manager,
# driven with the keyboard as a user drives it, over a fresh copy of the demo
# database. Usage: desktop_run.sh HOST SCENARIO, where SCENARIO is
#   workbench        the product list closed with its "Sair" button
#   workbench-close  the product list closed with the window manager's close
#   workbench-modal  the modal product list (--modal) closed with "Sair"
#   entry-note-print note 1001 on the Kelvano form, output "Visualizar": the
#                    printer dialog's PDF printer, "Imprimir" in the preview,
#                    the preview and the window closed with "Fechar"; the PDF
#                    must hold the note's text
# Passes when the host exits with 0 (and the print checks hold); 77 (skipped)
# when a tool is missing.
set -euo pipefail
host=$(realpath "$1")
scenario=$2
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${ORBELAN_DESKTOP_DISPLAY:-}" ]; then
  for tool in xvfb-run icewm xdotool xprop pdftotext psql; do
    command -v "$tool" >/dev/null || { echo "desktop_run: $tool is not installed"; exit 77; }
  done
  db=orbelan_desktop_$$
  psql -X -q -v ON_ERROR_STOP=1 -d postgres -c "create database $db template $ORBELAN_TEMPLATE_DB"
  trap 'psql -X -q -d postgres -c "drop database if exists $db with (force)" >/dev/null' EXIT
  for f in "$root"/database/demo/*.sql; do psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$f" >/dev/null; done
  status=0
  ORBELAN_DESKTOP_DISPLAY=1 PGDATABASE=$db xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@" || status=$?
  exit "$status"
fi

work=$(mktemp -d)
icewm >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null && break
  sleep 0.2
done

# The host in the background, its output kept for a failure.
start_host() {
  (cd "$work" && HOME=$work CUPS_SERVER=/nonexistent QT_QPA_PLATFORM=xcb timeout 90 "$host" "$@") \
    >"$work/host.log" 2>&1 &
  host_pid=$!
}

# Waits for the window whose title matches $1, brings it to the front and
# presses the keys that follow; "type:TEXT" types TEXT.
keys_to() {
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -1) || true
  [ -n "$window" ] || { echo "desktop_run: no window '$1'"; cat "$work/host.log"; exit 1; }
  xdotool windowactivate --sync "$window"
  sleep 0.5
  shift
  for key in "$@"; do
    case $key in
      type:*) xdotool type --delay 20 "${key#type:}" ;;
      *) xdotool key --clearmodifiers "$key" ;;
    esac
    sleep 0.3
  done
}

host_exits_cleanly() {
  local status=0
  wait "$host_pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "desktop_run: $scenario: orbelan-host exited with $status"
    cat "$work/host.log"
    exit 1
  fi
}

case $scenario in
  workbench)
    start_host workbench
    keys_to '^Cadastro de Produtos$' alt+s
    host_exits_cleanly
    ;;
  workbench-close)
    start_host workbench
    keys_to '^Cadastro de Produtos$' alt+F4
    host_exits_cleanly
    ;;
  workbench-modal)
    start_host workbench --modal
    keys_to '^Cadastro de Produtos$' alt+s
    host_exits_cleanly
    ;;
  entry-note-print)
    start_host entry-notes
    # The first note listed is 1001; the form list takes the typed name.
    keys_to '^Notas de Entrada$' alt+o type:Kelvano alt+i
    # Qt's printer dialog: without a print server its printer writes a PDF
    # file, print.pdf in the home folder.
    keys_to '^Imprimir$' Return
    keys_to '^Visualiza' alt+i alt+f
    keys_to '^Notas de Entrada$' alt+f
    host_exits_cleanly
    text=$(pdftotext -layout "$work/print.pdf" - 2>&1 || true)
    for expected in "JOÃO DA SILVA AGROPECUÁRIA" "MATERIAL DE DEMONSTRAÇÃO 01"; do
      if [[ $text != *"$expected"* ]]; then
        echo "desktop_run: the printed PDF lacks '$expected':"
        echo "$text"
        exit 1
      fi
    done
    ;;
  *)
    echo "desktop_run: unknown scenario $scenario"
    exit 2
    ;;
esac
echo "desktop_run: $scenario passed"
