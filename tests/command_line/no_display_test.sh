#!/usr/bin/env bash
# Runs the built program with --version and --help where no window system can be reached: each
# prints its text on stdout and ends with status 0. Without either option the program says in one
# line that it needs a display and ends with status 1; with a display that is named but does not
# answer it ends with status 1 too, not with an abort.
# Usage: no_display_test.sh path/to/kinji version
set -euo pipefail
binary=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ulimit -c 0
fail() {
  echo "no display: $*" >&2
  exit 1
}
# Runs the program without any display (or with the variables given first, such as DISPLAY=:9);
# its stdout and stderr go to files in $work.
run() {
  local vars=()
  while [[ ${1:-} == *=* ]]; do
    vars+=("$1")
    shift
  done
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "${vars[@]}" \
    timeout 30 "$binary" "$@" >"$work/out" 2>"$work/err"
}

for option in --version --help -h; do
  status=0
  run "$option" || status=$?
  [ "$status" -eq 0 ] || fail "$option ended with status $status: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "$option wrote to stderr: $(cat "$work/err")"
  first=$(head -n 1 "$work/out")
  case $option in
    --version) [ "$first" = "kinji $version" ] || fail "--version printed '$first'" ;;
    *) [[ $first == "Usage: kinji "* ]] || fail "$option printed '$first'" ;;
  esac
done

status=0
run || status=$?
[ "$status" -eq 1 ] || fail "without a display the program ended with status $status"
[ "$(cat "$work/err")" = "kinji: needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set" ] ||
  fail "without a display the program said: $(cat "$work/err")"

# A display that nobody serves.
status=0
run DISPLAY=:4711 || status=$?
[ "$status" -eq 1 ] || fail "with an unreachable display the program ended with status $status"
echo "no display: passed"
