# Shared by the scripts that drive the program in a real X server; sourced, not run.

# Runs the calling script again under a server of its own, unless it already runs in one.
# KINJI_XVFB_SCREEN sets the screen's size (default 1280x800).
# Usage: run_in_xvfb "$0" "$@"
run_in_xvfb() {
  if [ -z "${KINJI_IN_XVFB:-}" ]; then
    export KINJI_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 ${KINJI_XVFB_SCREEN:-1280x800}x24 -noreset" bash "$@"
  fi
}

# Runs the command every INTERVAL seconds until it succeeds; fails after LIMIT seconds.
# Usage: poll_until LIMIT INTERVAL COMMAND [ARG...]
poll_until() {
  local limit=$1 interval=$2
  shift 2
  local deadline=$(($(date +%s%N) + limit * 1000000000))
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep "$interval"
  done
}

# Prints the id of the first visible window whose name matches the pattern, if there is one.
visible_window() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
  [ -n "$id" ] && echo "$id"
}

# Prints the id of the first visible window whose name matches the pattern; waits up to 10 s.
find_window() {
  poll_until 10 0.1 visible_window "$1"
}

# A folder of the script's own for its files and the program's runtime, removed when the script
# ends, when the program started into $pid is ended too. Sets work and pid.
use_work_folder() {
  work=$(mktemp -d)
  export XDG_RUNTIME_DIR=$work
  pid=
  trap '{ [ -n "$pid" ] && kill "$pid" 2>/dev/null; } || true; rm -rf "$work"' EXIT
}

# Writes the graph area (client 0,53 1020x462) of the window as it is on screen to the file, and
# leaves the window's position in X and Y.
# Usage: grab_graph_area WINDOW FILE
grab_graph_area() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "1020x462+$X+$((Y + 53))" +repage "$2"
}
