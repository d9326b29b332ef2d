#!/usr/bin/env bash
# Starts the built program on an AT-SPI bus of its own under Xvfb and reads the window as a screen
# reader does (accessibility_test.py).
# Usage: accessibility_test.sh path/to/kinji
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/../../scripts/atspi_bus.sh"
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

start_atspi_bus "$work" accessibility

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" &
pids+=($!)
win=$(find_window '近似多項式') || { echo "accessibility: the main window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$win"

# Debian's own Python, which has pyatspi.
/usr/bin/python3 "$here/accessibility_test.py" "${pids[-1]}"
