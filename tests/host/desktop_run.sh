#!/usr/bin/env bash
# orbelan-host on a real X server (Xvfb, 1280x800) with a window manager
# (icewm, or the one ORBELAN_DESKTOP_WM names), driven with the keyboard as a
# user drives it, over a fresh copy of the demo database.
# Usage: desktop_run.sh HOST SCREEN_REPAINT SCENARIO, where SCREEN_REPAINT is
# the tool that checks a rectangle of the screen is painted and SCENARIO is
#   workbench        the product list closed with its "Sair" button
#   workbench-close  the product list closed with the window manager's close
#   workbench-modal  the modal product list (--modal) closed with "Sair"
#   workbench-editor the first product opened with "Altera", its editor and
#                    the list closed with "Sair"
#   entry-note-print note 1001 on the Kelvano form, output "Visualizar": the
#                    printer dialog's PDF printer, "Imprimir" in the preview,
#                    the preview and the window closed with "Fechar"; the PDF
#                    must hold the note's text
#   entry-note-print-twice note 1001 printed as above, then again from the
#                    preview into the printer's file: the question to replace
#                    it answered "Não", the printer dialog cancelled; the
#                    file must be the first print's, untouched
#   editor-list-esc  the demo user's first product in its editor: the list of
#                    "Tipo Conservação" opened with the mouse, then with
#                    Alt+Down, each closed with Esc; the editor stays open and
#                    asks nothing, and closes with "Sair"
#   entry-note-list-esc the list of "Saída" opened with Alt+Down and closed
#                    with Esc; the window stays open and closes with "Fechar"
# Every window waited for must lie within the screen and paint itself before
# keys go to it. Passes when the host exits with 0 (and the print checks
# hold); 77 (skipped) when a tool is missing.
set -euo pipefail
host=$(realpath "$1")
repaint=$(realpath "$2")
scenario=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
wm=${ORBELAN_DESKTOP_WM:-icewm}
screen_width=1280
screen_height=800

if [ -z "${ORBELAN_DESKTOP_DISPLAY:-}" ]; then
  for tool in xvfb-run "$wm" xdotool xprop xwininfo pdftotext psql; do
    command -v "$tool" >/dev/null || { echo "desktop_run: $tool is not installed"; exit 77; }
  done
  db=orbelan_desktop_$$
  psql -X -q -v ON_ERROR_STOP=1 -d postgres -c "create database $db template $ORBELAN_TEMPLATE_DB"
  trap 'psql -X -q -d postgres -c "drop database if exists $db with (force)" >/dev/null' EXIT
  for f in "$root"/database/demo/*.sql; do psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$f" >/dev/null; done
  status=0
  ORBELAN_DESKTOP_DISPLAY=1 PGDATABASE=$db \
    xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" "$0" "$@" || status=$?
  exit "$status"
fi

work=$(mktemp -d)
"$wm" >/dev/null 2>&1 &
wm_pid=$!
trap 'kill $wm_pid 2>/dev/null; rm -rf "$work"' EXIT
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

fail() {
  echo "desktop_run: $scenario: $*"
  cat "$work/host.log"
  exit 1
}

# Checks that window $1 (titled $2) lies within the screen at a usable size
# and paints what the X server exposes of it; one that does not is kept as a
# picture beside the test's output.
shown_painted() {
  local x y width height
  read -r x y width height < <(xwininfo -id "$1" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  if ((x < 0 || y < 0 || x + width > screen_width || y + height > screen_height || width < 100 || height < 60)); then
    fail "window '$2' is ${width}x${height} at $x,$y on a ${screen_width}x${screen_height} screen"
  fi
  if ! QT_QPA_PLATFORM=xcb "$repaint" "$x" "$y" "$width" "$height" "$work/window.png"; then
    cp "$work/window.png" "$PWD/desktop-$scenario.png" 2>/dev/null || true
    fail "window '$2' does not paint itself on the screen: $PWD/desktop-$scenario.png"
  fi
}

# Waits for the window whose title matches $1, checks it is shown painted,
# brings it to the front and presses the keys that follow; "type:TEXT" types
# TEXT.
keys_to() {
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -1) || true
  [ -n "$window" ] || fail "no window '$1'"
  shown_painted "$window" "$1"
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

# Waits, a bounded number of looks, until no window's title matches $1.
window_closes() {
  local looks=0
  while xdotool search --onlyvisible --name "$1" >/dev/null; do
    ((++looks < 100)) || fail "window '$1' does not close"
    sleep 0.1
  done
}

# The host's windows on the screen, its pop-ups among them.
host_windows() {
  xdotool search --onlyvisible --class orbelan-host 2>/dev/null | sort || true
}

# Opens a list in window $1 with what follows (keys, or click:X,Y for a
# click at X,Y of the window) and closes it with Esc: the list must open, and
# Esc must leave exactly the windows there were before, with nothing asked.
esc_closes_only_the_list() {
  local window before looks=0
  window=$(xdotool search --onlyvisible --name "$1" | head -1)
  before=$(host_windows)
  shift
  for key in "$@"; do
    case $key in
      click:*) key=${key#click:}; xdotool mousemove --window "$window" "${key%,*}" "${key#*,}" click 1 ;;
      *) xdotool key --clearmodifiers "$key" ;;
    esac
  done
  while [ "$(host_windows)" == "$before" ]; do
    ((++looks < 50)) || fail "no list opened with $*"
    sleep 0.1
  done
  xdotool key --clearmodifiers Escape
  # The list closes; a question or a window closing under it would show
  # within the second after.
  looks=0
  while [ "$(host_windows)" != "$before" ] && ((++looks < 30)); do sleep 0.1; done
  sleep 1
  if [ "$(host_windows)" != "$before" ]; then
    fail "Esc on the list opened with $* did not leave the windows as they were:" \
      "$(for id in $before; do xdotool getwindowname "$id"; done)" "now:" \
      "$(for id in $(host_windows); do xdotool getwindowname "$id"; done)"
  fi
}

host_exits_cleanly() {
  local status=0
  wait "$host_pid" || status=$?
  [ "$status" -eq 0 ] || fail "orbelan-host exited with $status"
}

# Prints note 1001, the first listed, on the Kelvano form (the form list
# takes the typed name) with output "Visualizar": Qt's printer dialog, whose
# printer writes a PDF file without a print server (print.pdf in the home
# folder), then "Imprimir" and "Fechar" in the preview.
print_1001_from_preview() {
  keys_to '^Notas de Entrada$' alt+o type:Kelvano alt+i
  keys_to '^Imprimir$' Return
  keys_to '^Visualiza' alt+i alt+f
}

pdf_holds_1001() {
  local text expected
  text=$(pdftotext -layout "$work/print.pdf" - 2>&1 || true)
  for expected in "JOÃO DA SILVA AGROPECUÁRIA" "MATERIAL DE DEMONSTRAÇÃO 01"; do
    [[ $text == *"$expected"* ]] || fail "the printed PDF lacks '$expected': $text"
  done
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
  workbench-editor)
    start_host workbench
    keys_to '^Cadastro de Produtos$' alt+a
    keys_to '^Detalhes Produto$' alt+s
    window_closes '^Detalhes Produto$'
    keys_to '^Cadastro de Produtos$' alt+s
    host_exits_cleanly
    ;;
  entry-note-print)
    start_host entry-notes
    print_1001_from_preview
    keys_to '^Notas de Entrada$' alt+f
    host_exits_cleanly
    pdf_holds_1001
    ;;
  entry-note-print-twice)
    start_host entry-notes
    print_1001_from_preview
    printed=$(stat -c '%y %s' "$work/print.pdf")
    # No printer dialog the second time: the preview prints into its file.
    keys_to '^Notas de Entrada$' alt+i
    keys_to '^Visualiza' alt+i
    keys_to '^Aviso$' alt+n
    keys_to '^Imprimir$' Escape
    keys_to '^Visualiza' alt+f
    keys_to '^Notas de Entrada$' alt+f
    host_exits_cleanly
    [ "$(stat -c '%y %s' "$work/print.pdf")" == "$printed" ] || fail "the second print replaced print.pdf"
    pdf_holds_1001
    ;;
  editor-list-esc)
    # The demo user may change the product's conservation.
    start_host --db "user=ORBUSER" workbench
    keys_to '^Cadastro de Produtos$' alt+a
    keys_to '^Detalhes Produto$'
    # The "Ficha Técnica" page, then its "Tipo Conservação" list.
    xdotool mousemove --window "$(xdotool search --onlyvisible --name '^Detalhes Produto$' | head -1)" 200 146 click 1
    sleep 0.5
    esc_closes_only_the_list '^Detalhes Produto$' click:575,222
    esc_closes_only_the_list '^Detalhes Produto$' alt+Down
    keys_to '^Detalhes Produto$' alt+s
    window_closes '^Detalhes Produto$'
    keys_to '^Cadastro de Produtos$' alt+s
    host_exits_cleanly
    ;;
  entry-note-list-esc)
    start_host entry-notes
    keys_to '^Notas de Entrada$' alt+s
    esc_closes_only_the_list '^Notas de Entrada$' alt+Down
    keys_to '^Notas de Entrada$' alt+f
    host_exits_cleanly
    ;;
  *)
    echo "desktop_run: unknown scenario $scenario"
    exit 2
    ;;
esac
echo "desktop_run: $scenario passed"
