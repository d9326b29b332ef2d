#!/usr/bin/env bash
# Starts Orca (scripts/orca.sh) under Xvfb and has orca_page_test.py open the page in Chromium and
# in Firefox, drive it with real key events and read what Orca did from its debug log. Orca runs
# once per user: run it under `flock /tmp/orca.lock`.
# Usage: orca_page_test.sh path/to/kinji.html
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/../../scripts/orca.sh"
run_in_xvfb "$0" "$@"
page=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
pids=()
trap 'stop_screen_reader "$work"' EXIT
start_screen_reader "$work" orca_page

# Debian's own Python.
/usr/bin/python3 "$here/orca_page_test.py" "$page" "$log"
