# Shared by the scripts that drive the program in a real X server; sourced, not run.

# Runs the calling script again under a server of its own, unless it already runs in one.
# Usage: run_in_xvfb "$0" "$@"
run_in_xvfb() {
  if [ -z "${KINJI_IN_XVFB:-}" ]; then
    export KINJI_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24 -noreset" bash "$@"
  fi
}

# Prints the id of the first visible window whose name matches the pattern; waits up to 10 s.
find_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
