#!/usr/bin/env bash
# The built program on a screen smaller than its window (640 x 480): the window opens with its
# top-left corner on the screen, so that its title bar and the function list can be reached.
# Usage: small_screen_e2e.sh path/to/kinji
set -euo pipefail

export KINJI_XVFB_SCREEN=640x480
source "$(dirname "$0")/../../scripts/xvfb.sh"
run_in_xvfb "$0" "$@"
binary=$(realpath "$1")

use_work_folder

"$binary" &
pid=$!
win=$(find_window '近似多項式') || { echo "small screen: the window did not appear" >&2; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"
if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ]; then
  echo "small screen: the window's corner is at ($X, $Y), off the 640 x 480 screen" >&2
  exit 1
fi
echo "small screen: the window's corner at ($X, $Y)"
