#!/usr/bin/env bash
# Starts Orca on an AT-SPI bus of its own under Xvfb, with a window manager, and has
# orca_page_test.py open the page in Chromium and in Firefox, drive it with real key events and
# read what Orca did from its debug log. Orca runs once per user: run it under
# `flock /tmp/orca.lock`.
# Usage: orca_page_test.sh path/to/kinji.html
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/../../scripts/atspi_bus.sh"
run_in_xvfb "$0" "$@"
page=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
# Orca keeps its settings in the home folder: a fresh one each run, with its defaults.
export XDG_RUNTIME_DIR=$work HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
pids=()
# A stalled Orca ignores SIGTERM: what is still running a moment later is killed.
cleanup() {
  [ -s "$work/orca.pid" ] && pids+=("$(cat "$work/orca.pid")")
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do
    poll_until 2 0.1 bash -c "! kill -0 $p 2>/dev/null" || kill -KILL "$p" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

start_atspi_bus "$work" orca_page

# A window manager gives the browser's window the keyboard.
openbox >/dev/null 2>&1 &
pids+=($!)

# Orca with speech and braille off still logs what it would say and which keys it took. Its log
# goes to the terminal that script makes, which script copies to the file line by line.
log=$work/orca.log
orca="orca -d speech -d braille --debug-file /dev/stdout"
script -q -f -c "echo \$\$ >'$work/orca.pid'; exec $orca" "$log" </dev/null >/dev/null 2>&1 &
pids+=($!)
poll_until 20 0.1 grep -q "ORCA: Startup complete" "$log" ||
  { echo "orca_page: Orca did not start; its log ends:" >&2; tail -n 20 "$log" >&2; exit 1; }

# Debian's own Python.
/usr/bin/python3 "$here/orca_page_test.py" "$page" "$log"
