#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that the program, its desktop entry, its
# icon, its AppStream metadata and its manual page are where a desktop and a terminal user look
# for them and valid, and starts and closes the installed program under Xvfb.
# Usage: install_test.sh path/to/build
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb.sh"
run_in_xvfb "$0" "$@"
build=$(realpath "$1")
work=$(mktemp -d)
prefix=$work/prefix
export XDG_RUNTIME_DIR=$work
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "install: $*" >&2
  exit 1
}

id=io.github.kinji.Kinji
cmake --install "$build" --prefix "$prefix" >/dev/null
files=(bin/kinji share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg
  share/metainfo/$id.metainfo.xml share/man/man1/kinji.1.gz)
for f in "${files[@]}"; do
  [ -f "$prefix/$f" ] || fail "$f is missing"
done
[ -x "$prefix/bin/kinji" ] || fail "bin/kinji is not executable"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the desktop entry names another icon"
for key in 'Keywords' 'Keywords\[ja\]'; do
  grep -q "^$key=." "$prefix/share/applications/$id.desktop" || fail "the desktop entry has no $key"
done
# The software centres' metadata, alone and together with the desktop entry it launches.
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metadata is not valid"
appstreamcli validate-tree --no-net --strict "$prefix" >/dev/null ||
  fail "the AppStream metadata does not fit the installed files"

"$prefix/bin/kinji" &
pid=$!
win=$(find_window '近似多項式') || fail "the installed program showed no window"
# The desktop matches the window to its entry by the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
xprop -id "$win" WM_CLASS | grep -q "\"$wm_class\"\$" || fail "the window's class is not '$wm_class'"
sleep 0.3
xdotool mousemove --window "$win" 966 536 click 1  # 終了
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
echo "install: passed"
