#!/usr/bin/env bash
# Starts the built program in a Wayland session of its own (a headless weston, no X display) as
# a desktop would: it must come up as a native Wayland client, show its window (a buffer attached
# to the surface of a top-level window with the program's title and the desktop entry's id) and
# print no warning.
# Usage: wayland_smoke_test.sh path/to/kinji
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb.sh"
binary=$(realpath "$1")
work=$(mktemp -d)
chmod 700 "$work"
weston_pid=
kinji_pid=
cleanup() {
  [ -n "$kinji_pid" ] && kill "$kinji_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "wayland: $*" >&2
  [ -s "$work/kinji.err" ] && grep -v '^\[' "$work/kinji.err" | head -n 20 >&2
  exit 1
}

export XDG_RUNTIME_DIR=$work
socket=wayland-kinji-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
poll_until 10 0.1 test -S "$work/$socket" || fail "weston did not start: $(tail -n 5 "$work/weston.log")"

# libwayland's protocol trace lines start with "[": anything else on stderr is a message of the
# program or of Qt.
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
  WAYLAND_DEBUG=client "$binary" 2>"$work/kinji.err" &
kinji_pid=$!

shown() {
  grep -q 'xdg_toplevel@[0-9]*\.set_title("　近似多項式")' "$work/kinji.err" &&
    grep -q 'xdg_toplevel@[0-9]*\.set_app_id("io.github.kinji.Kinji")' "$work/kinji.err" &&
    grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/kinji.err"
}
poll_until 10 0.1 shown || fail "the program showed no window as a Wayland client"
sleep 0.5
kill -0 "$kinji_pid" 2>/dev/null || fail "the program ended on its own"
warnings=$(grep -cv '^\[' "$work/kinji.err" || true)
[ "$warnings" -eq 0 ] || fail "the program printed $warnings lines besides the protocol trace"
echo "wayland: passed"
