#!/usr/bin/env bash
# Runs the built program with --version and --help where no window system can be reached: each
# prints its text on stdout and ends with status 0. Without either option the same environment
# must stop the program with a failure, which shows that no display was reachable indeed.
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
# Runs the program without any display; its stdout and stderr go to files in $work.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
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
[ "$status" -ne 0 ] || fail "the program started without a display"
echo "no display: passed"
