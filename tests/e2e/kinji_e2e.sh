#!/usr/bin/env bash
# Drives the built program in a real X server as a user does: press "描く" by mouse and by Enter,
# pass the wheel over the function list, type bad graduations and close their error boxes, then
# press "終了".
# Usage: kinji_e2e.sh path/to/kinji
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb.sh"
run_in_xvfb "$0" "$@"
binary=$(realpath "$1")

use_work_folder

fail() {
  echo "e2e: $*" >&2
  exit 1
}

# Clicks at a point of the main window's client area.
click_at() {
  xdotool mousemove --window "$win" "$1" "$2" click 1
  sleep 0.3
}

# The red pixels of the graph area (client 0,53 1020x462) as a black and white mask.
red_mask() {
  grab_graph_area "$win" "$work/area.png"
  convert "$work/area.png" -fill black +opaque "rgb(255,0,0)" -fill white -opaque "rgb(255,0,0)" \
    "$1"
}

"$binary" &
pid=$!
win=$(find_window '近似多項式') || fail "the main window did not appear"
sleep 0.5

# The window carries the program's icon for the task bar: 256 by 256 pixels.
icon=$(xprop -id "$win" -notype -f _NET_WM_ICON 32c '=$0,$1\n' _NET_WM_ICON)
[ "$icon" = "_NET_WM_ICON=256,256" ] || fail "the window has no icon of 256 pixels: $icon"

red_mask "$work/before.png"
for _ in 1 2 3; do click_at 880 535; done  # 描く
red_mask "$work/after.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 100 ] || fail "the red curve did not change after pressing 描く ($changed pixels)"

# Enter on the focused 描く presses it.
xdotool key Return
sleep 0.3
red_mask "$work/after_enter.png"
changed=$(compare -metric AE "$work/after.png" "$work/after_enter.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 100 ] || fail "Enter on the focused 描く did not draw ($changed pixels)"

# A wheel notch passing over the function list, with a bad graduation in the focused field,
# neither moves the focus (which would apply the graduation) nor picks a function.
click_at 97 536
xdotool key ctrl+a
xdotool type --delay 20 'abc'
xdotool mousemove --window "$win" 100 25 click 5
sleep 0.5
if xdotool search --onlyvisible --name '^kinji$' >/dev/null 2>&1; then
  fail "a wheel notch over the function list opened an error box"
fi
xdotool key ctrl+a
xdotool type --delay 20 '100'

# Types a graduation and leaves the field with Tab; prints the id of the error box that opens.
bad_graduation() {
  click_at 97 536
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Tab
  find_window '^kinji$' || fail "no error box titled kinji appeared for '$1'"
}

close_box() {
  xdotool windowfocus --sync "$1"
  xdotool key Return
  sleep 0.5
  if xdotool search --onlyvisible --name '^kinji$' >/dev/null 2>&1; then
    fail "the error box did not close with Enter"
  fi
}

box_height() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$HEIGHT"
}

box=$(bad_graduation 'abc')
plain_height=$(box_height "$box")
close_box "$box"

# A text that reads as markup is shown as typed: a heading would make the box taller.
box=$(bad_graduation '<h1>12')
[ "$(box_height "$box")" -eq "$plain_height" ] || fail "the message of '<h1>12' was not shown as plain text"
close_box "$box"

# The exact curve leaves the pixel range at this graduation: the new grid and the curve drawn
# before the failure are on screen behind the box, the erased red curve is not.
box=$(bad_graduation '3000000')
sleep 0.3
red_mask "$work/behind_box.png"
# The box's own stop icon is red: count only what lies outside the box.
eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
eval "$(xdotool getwindowgeometry --shell "$win")"
left=$((BOX_X - X))
top=$((BOX_Y - Y - 53))
red=$(convert "$work/behind_box.png" -fill black \
  -draw "rectangle $left,$top $((left + BOX_WIDTH)),$((top + BOX_HEIGHT))" \
  -format '%[fx:int(mean*w*h)]' info:)
[ "$red" -eq 0 ] || fail "the picture behind the error box is the one before the command ($red red pixels)"
close_box "$box"

# Put the graduation right again, then 終了.
click_at 97 536
xdotool key ctrl+a
xdotool type --delay 20 '100'
click_at 966 536
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after 終了"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "e2e: passed"
