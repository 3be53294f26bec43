#!/bin/sh
# Installs the build into a temporary prefix and validates what a desktop
# needs: the program, the desktop file, the AppStream metadata and the icons.
#   check_install.sh BUILD_DIR APP_ID
set -eu
build=$1
app_id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/trepix" ] || fail "bin/trepix not installed"
desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -f "$desktop" ] || fail "desktop file missing"
[ -f "$metainfo" ] || fail "metainfo missing"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "scalable icon missing"
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || fail "icon $size missing"
    file "$icon" | grep -q "$size x $size" || fail "icon $size has the wrong size"
done
grep -q '^Exec=trepix$' "$desktop" || fail "desktop file does not start trepix"
grep -q "^Icon=$app_id\$" "$desktop" || fail "desktop file names another icon"
grep -q '^Categories=.*Game;.*LogicGame;' "$desktop" || fail "desktop file lacks the categories"

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
echo "install check passed"
