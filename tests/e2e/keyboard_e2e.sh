#!/usr/bin/env bash
# Drives the built program in a real X server with the keyboard alone: pick a function, draw, change
# the graduation, move and fix the origin, close.
# Usage: keyboard_e2e.sh path/to/kinji
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb.sh"
run_in_xvfb "$0" "$@"
binary=$(realpath "$1")

use_work_folder

fail() {
  echo "keyboard e2e: $*" >&2
  exit 1
}

keys() {
  xdotool key --delay 50 "$@"
}

# The graph area as it is on screen.
graph() {
  grab_graph_area "$win" "$1"
}

# How many pixels of the graph area have a colour.
count() {
  graph "$work/count.png"
  convert "$work/count.png" -fill black +opaque "$1" -fill white -opaque "$1" \
    -format '%[fx:int(mean*w*h)]' info:
}

# Polls until the graph area differs from a picture taken before.
changed_since() {
  graph "$work/now.png"
  local differ
  differ=$(compare -metric AE "$1" "$work/now.png" null: 2>&1 || true)
  [ "${differ%% *}" -gt 100 ]
}

# How many black pixels one column of the graph area has: the y axis is a solid black line.
column_black() {
  graph "$work/column.png"
  convert "$work/column.png" -crop "1x462+$1+0" +repage -fill black +opaque black \
    -fill white -opaque black -format '%[fx:int(mean*w*h)]' info:
}

"$binary" &
pid=$!
win=$(find_window '近似多項式') || fail "the main window did not appear"
xdotool windowfocus --sync "$win"
sleep 0.5

# The function list has the focus at start-up: Down picks the next function.
graph "$work/start.png"
keys Down
poll_until 10 0.1 changed_since "$work/start.png" || fail "Down in the function list drew nothing new"

# Four Tabs, past the graduation field, its button and the origin button, reach 描く; Space draws.
graph "$work/picked.png"
keys Tab Tab Tab Tab space
poll_until 10 0.1 changed_since "$work/picked.png" || fail "Space on 描く drew nothing new"
[ "$(count 'rgb(255,0,0)')" -gt 100 ] || fail "no partial sum after 描く"

# Back to the graduation field, type 50 and leave it: the new grid erases the partial sum.
keys shift+Tab shift+Tab shift+Tab ctrl+a 5 0 Tab
poll_until 10 0.1 test "$(count 'rgb(255,0,0)')" -eq 0 || fail "leaving the field did not apply the graduation"

# The origin button; then Shift+Right moves the origin one grid unit, Return fixes it.
keys Tab space
keys shift+Right
poll_until 10 0.1 test "$(column_black 560)" -gt 400 || fail "Shift+Right did not move the y axis to 560"
keys Return
poll_until 10 0.1 test "$(count 'rgb(0,0,255)')" -gt 1000 || fail "Return did not fix the origin and draw the curve"
[ "$(column_black 560)" -gt 300 ] || fail "the origin did not stay at 560"

# The focus is back on the origin button: past 描く and the degree field to 終了.
keys Tab Tab Tab space
poll_until 10 0.1 bash -c "! kill -0 $pid 2>/dev/null" || fail "the program did not end after 終了"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "keyboard e2e: passed"
