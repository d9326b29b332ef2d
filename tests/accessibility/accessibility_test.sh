#!/usr/bin/env bash
# Starts the built program on an AT-SPI bus of its own under Xvfb and reads the window as a screen
# reader does (accessibility_test.py).
# Usage: accessibility_test.sh path/to/kinji
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb.sh"
run_in_xvfb "$0" "$@"
binary=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/address" 4>"$work/pid"
pids+=("$(cat "$work/pid")")
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS

/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1
}
poll_until 10 0.1 bus_up || { echo "accessibility: the AT-SPI bus did not start" >&2; exit 1; }
dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" &
pids+=($!)
win=$(find_window '近似多項式') || { echo "accessibility: the main window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$win"

# Debian's own Python, which has pyatspi.
/usr/bin/python3 "$here/accessibility_test.py" "${pids[-1]}"
