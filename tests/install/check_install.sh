#!/bin/sh
# Installs the build into a temporary prefix and validates what a desktop
# needs: the program, the desktop file, the AppStream metadata and the icons,
# and that the installed program's window under X11 carries the class the
# desktop file names and the program's own icon.
#   check_install.sh BUILD_DIR APP_ID
set -eu
build=$1
app_id=$2
work=$(mktemp -d)
prefix=$work/prefix
xvfb=""
app=""
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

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

# Docks and task bars tie a window to its menu entry (and so to its icon and
# name) by StartupWMClass, which must be the class of the window's WM_CLASS.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || fail "desktop file lacks StartupWMClass"
# A private X server on a free display: Xvfb writes the display's number
# into the pipe once it accepts clients, or closes the pipe when it fails.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r display <"$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
"$prefix/bin/trepix" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
[ -n "$window" ] || fail "the installed program shows no window under X11"
xprop -id "$window" WM_CLASS | grep -q ", \"$wm_class\"\$" \
    || fail "the window's WM_CLASS is $(xprop -id "$window" WM_CLASS), not class $wm_class"
# The window icon in every shipped size, from the program itself.
icons=$(xprop -len 1000000 -id "$window" _NET_WM_ICON)
for size in 16 24 32 48 64 128 256; do
    echo "$icons" | grep -q "Icon ($size x $size)" || fail "window icon $size missing"
done
echo "install check passed"
