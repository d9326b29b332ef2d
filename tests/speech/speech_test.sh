#!/usr/bin/env bash
# Starts Orca and the built program on an AT-SPI bus of their own under Xvfb, with a window
# manager, and has speech_test.py drive the window with the keyboard and read what Orca would say
# from its debug log.
# Usage: speech_test.sh path/to/kinji
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/../../scripts/atspi_bus.sh"
run_in_xvfb "$0" "$@"
binary=$(realpath "$1")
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

start_atspi_bus "$work" speech

# A window manager gives the focus back to the window when a failure box closes, as on a desktop.
openbox >/dev/null 2>&1 &
pids+=($!)

# Orca with speech and braille off still logs what it would say ("SPEECH OUTPUT: '…'"). Python
# buffers a log file but writes a terminal line by line: the log goes to the terminal that script
# makes, which script copies to the file as it comes.
log=$work/orca.log
orca="orca -d speech -d braille --debug-file /dev/stdout"
script -q -f -c "echo \$\$ >'$work/orca.pid'; exec $orca" "$log" </dev/null >/dev/null 2>&1 &
pids+=($!)
poll_until 20 0.1 grep -q "ORCA: Startup complete" "$log" ||
  { echo "speech: Orca did not start; its log ends:" >&2; tail -n 20 "$log" >&2; exit 1; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" &
pids+=($!)
win=$(find_window '近似多項式') || { echo "speech: the main window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$win"

# Debian's own Python.
/usr/bin/python3 "$here/speech_test.py" "$log"
