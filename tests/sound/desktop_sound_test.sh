#!/usr/bin/env bash
# Plays the picture on the desktop into a PulseAudio null sink and records the sink's monitor:
# Alt+T and H give about 4 seconds of sound that moves from the left channel to the right; then a
# row of 36 sounds, back to back and spaced, out of the mode and in again with Shift+Alt+T and
# from the open drop-down, is each heard as the program makes it
# (sounds_in_a_row.py). The monitor is read at a sound card's latency: at parec's default of 2 s
# the null sink renders far ahead and mixes a new stream in by rewinding, out of time.
# Usage: desktop_sound_test.sh path/to/kinji path/to/zahyou_picture
set -euo pipefail

here=$(dirname "$0")
source "$here/../../scripts/xvfb.sh"
run_in_xvfb "$0" "$@"
binary=$(realpath "$1")
picture=$(realpath "$2")

use_work_folder
pulse= recorder=
trap '{ kill $pid $recorder $pulse 2>/dev/null; } || true; rm -rf "$work"' EXIT

fail() {
  echo "desktop sound: $*" >&2
  exit 1
}

export PULSE_SERVER=unix:$work/pulse-socket
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=false \
  --load="module-null-sink sink_name=kinji rate=48000 channels=2" \
  --load="module-native-protocol-unix socket=$work/pulse-socket auth-anonymous=1" \
  2>"$work/pulse.log" &
pulse=$!
pulse_ready() { pactl info >/dev/null 2>&1; }
poll_until 10 0.1 pulse_ready || fail "PulseAudio did not start: $(cat "$work/pulse.log")"

parec --latency-msec=20 -d kinji.monitor --raw --format=s16le --rate=48000 --channels=2 \
  >"$work/sound.raw" &
recorder=$!

"$binary" &
pid=$!
win=$(find_window '近似多項式') || fail "the main window did not appear"
xdotool windowfocus --sync "$win"
sleep 0.5
xdotool key alt+t
sleep 0.3
xdotool key h
sleep 6
kill "$recorder"
wait "$recorder" 2>/dev/null || true

python3 "$here/sound_moves.py" "$work/sound.raw" 4.0 || fail "the sweep was not heard as it is made"
python3 "$here/sounds_in_a_row.py" "$picture" "$work" ||
  fail "a sound of a row was not heard as it is made"
