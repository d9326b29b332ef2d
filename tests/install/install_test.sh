#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that the program, its desktop entry, its
# icon, its AppStream metadata, its manual page and its licence are where a desktop and a
# terminal user look for them and valid, builds the Debian package as make package does and
# checks it with lintian, and starts and closes the installed program under Xvfb.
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
  share/metainfo/$id.metainfo.xml share/man/man1/kinji.1.gz
  share/doc/kinji/copyright share/doc/kinji/changelog.gz)
for f in "${files[@]}"; do
  [ -f "$prefix/$f" ] || fail "$f is missing"
done
[ -x "$prefix/bin/kinji" ] || fail "bin/kinji is not executable"
entry=$prefix/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx "Icon=$id" "$entry" || fail "the desktop entry names another icon"
for key in 'Keywords' 'Keywords\[ja\]'; do
  grep -q "^$key=." "$entry" || fail "the desktop entry has no $key"
done
# The software centres' metadata, alone and together with the desktop entry it launches.
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metadata is not valid"
appstreamcli validate-tree --no-net --strict "$prefix" >/dev/null ||
  fail "the AppStream metadata does not fit the installed files"

# The package, checked as a distribution checks it: no error and no warning from lintian.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(echo "$work"/package/kinji_*.deb)
[ -f "$deb" ] || fail "cpack made no package"
dpkg-deb -c "$deb" >"$work/contents"
for f in "${files[@]}"; do
  grep -q " \./usr/$f\$" "$work/contents" || fail "the package lacks usr/$f"
done
lintian --fail-on error,warning "$deb" || fail "lintian rejects the package"
# The copyright file quotes LICENSE's terms line for line (continuation lines, "." for blank).
copyright_terms=$(awk '/^License: / { n = NR } { line[NR] = $0 }
  END { for (i = n + 1; i <= NR; i++) print line[i] }' "$prefix/share/doc/kinji/copyright" |
  sed 's/^ //; s/^\.$//')
[ "$copyright_terms" = "$(tail -n +5 "$(dirname "$0")/../../LICENSE")" ] ||
  fail "the copyright file and LICENSE differ"
changelog_version=$(dpkg-parsechangelog -l "$prefix/share/doc/kinji/changelog.gz" -S Version)
package_version=$(dpkg-deb -f "$deb" Version)
[ "$changelog_version" = "$package_version" ] ||
  fail "the changelog ends at $changelog_version, the package is $package_version"

"$prefix/bin/kinji" &
pid=$!
win=$(find_window '近似多項式') || fail "the installed program showed no window"
# The desktop matches the window to its entry by the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
xprop -id "$win" WM_CLASS | grep -q "\"$wm_class\"\$" ||
  fail "the window's class is not '$wm_class'"
sleep 0.3
xdotool mousemove --window "$win" 966 536 click 1  # 終了
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
echo "install: passed"
