#!/usr/bin/env bash
# Starts Orca (scripts/orca.sh) and the built program on an AT-SPI bus of their own under Xvfb, and
# has speech_test.py drive the window with the keyboard and read what Orca would say from its debug
# log. Orca runs once per user: run it under `flock /tmp/orca.lock`.
# Usage: speech_test.sh path/to/kinji
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/../../scripts/orca.sh"
run_in_xvfb "$0" "$@"
binary=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
pids=()
trap 'stop_screen_reader "$work"' EXIT
start_screen_reader "$work" speech

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" &
pids+=($!)
win=$(find_window '近似多項式') || { echo "speech: the main window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$win"

# Debian's own Python.
/usr/bin/python3 "$here/speech_test.py" "$log"
