# Orca, speaking to its debug log only, on an AT-SPI bus of its own with a window manager, for a
# test of what a screen reader makes of the program. Orca runs once per user: a test that starts it
# runs under `flock /tmp/orca.lock`. Sourced after xvfb.sh (for poll_until).
# Usage: start_screen_reader folder name   (folder: a fresh one for Orca's home, its log and the
#        bus's files; name: the test's, for the failure message); sets log, Orca's log file, and
#        adds the processes it starts to the caller's pids array
#        stop_screen_reader folder            ends them, also a stalled Orca, and removes the folder

source "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"

start_screen_reader() {
  local folder=$1 name=$2
  # Orca keeps its settings in the home folder: a fresh one each run, with its defaults.
  export XDG_RUNTIME_DIR=$folder HOME=$folder/home XDG_CONFIG_HOME=$folder/home/.config
  export XDG_DATA_HOME=$folder/home/.local/share
  mkdir -p "$HOME"
  start_atspi_bus "$folder" "$name"
  # A window manager gives the focus to the window the test drives, and back to it when a box
  # closes, as on a desktop.
  openbox >/dev/null 2>&1 &
  pids+=($!)
  # Orca with speech and braille off still logs what it would say ("SPEECH OUTPUT: '…'") and which
  # keys it took. Python buffers a log file but writes a terminal line by line: the log goes to the
  # terminal that script makes, which script copies to the file as it comes.
  log=$folder/orca.log
  local orca="orca -d speech -d braille --debug-file /dev/stdout"
  script -q -f -c "echo \$\$ >'$folder/orca.pid'; exec $orca" "$log" </dev/null >/dev/null 2>&1 &
  pids+=($!)
  poll_until 20 0.1 grep -q "ORCA: Startup complete" "$log" ||
    { echo "$name: Orca did not start; its log ends:" >&2; tail -n 20 "$log" >&2; return 1; }
}

# A stalled Orca ignores SIGTERM: what is still running a moment later is killed.
stop_screen_reader() {
  local folder=$1 p
  [ -s "$folder/orca.pid" ] && pids+=("$(cat "$folder/orca.pid")")
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do
    poll_until 2 0.1 bash -c "! kill -0 $p 2>/dev/null" || kill -KILL "$p" 2>/dev/null || true
  done
  rm -rf "$folder"
}
