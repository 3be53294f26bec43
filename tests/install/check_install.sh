#!/bin/sh
# Installs the build into a temporary prefix and validates what a desktop
# needs: the program, the desktop file, the AppStream metadata and the icons;
# the manual page, copyright and changelog; that the menu entry starts the
# installed program; and that its window under X11 carries the class the
# desktop file names and the program's own icon.
#   check_install.sh BUILD_DIR APP_ID SOURCE_DIR
set -eu
build=$1
app_id=$2
source=$3
work=$(mktemp -d)
# A prefix whose bin is not on PATH, with characters the desktop file's Exec
# key must quote and escape.
prefix="$work/my \"games\" \$HOME 100%"
xvfb=""
app=""
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/trepix" ] || fail "bin/trepix not installed"
# The printing module, where the program looks for it from bin.
[ -f "$prefix/lib/trepix/modules/trepix-print.so" ] || fail "lib/trepix/modules/trepix-print.so not installed"
# The picture reader's module beside it.
[ -f "$prefix/lib/trepix/modules/trepix-picture.so" ] || fail "lib/trepix/modules/trepix-picture.so not installed"
desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -f "$desktop" ] || fail "desktop file missing"
[ -f "$metainfo" ] || fail "metainfo missing"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "scalable icon missing"
# Outside the package the program stays in bin; its manual page and papers
# come along all the same, compressed.
[ ! -e "$prefix/games" ] || fail "a plain install put something into games/"
for doc in share/man/man6/trepix.6.gz share/doc/trepix/changelog.gz; do
    gzip -t "$prefix/$doc" 2>/dev/null || fail "$doc missing or not compressed"
done
[ -f "$prefix/share/doc/trepix/copyright" ] || fail "share/doc/trepix/copyright missing"
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || fail "icon $size missing"
    file "$icon" | grep -q "$size x $size" || fail "icon $size has the wrong size"
done
grep -q "^Icon=$app_id\$" "$desktop" || fail "desktop file names another icon"
grep -q '^Categories=.*Game;.*LogicGame;' "$desktop" || fail "desktop file lacks the categories"

# The installed desktop file and metadata pass their validators, and the
# screenshots and releases the metadata names are the repository's.
"$source/tests/install/check_metadata.sh" "$metainfo" "$desktop" "$source" >/dev/null

# The Exec line, split into words as a launcher does: the value is a
# desktop-file string, where a backslash is written \\, and a literal % is
# written %%; no other escapes or field codes belong in this line. Then it is
# quoted as in sh.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
if printf '%s\n' "$exec_line" | sed -e 's/\\\\//g' -e 's/%%//g' | grep -q '[\\%]'; then
    fail "desktop file's Exec=$exec_line has a lone \\ or %"
fi
command=$(printf '%s\n' "$exec_line" | sed -e 's/\\\\/\\/g' -e 's/%%/%/g')
eval "set -- $command"
[ $# -eq 1 ] && [ "$1" = "$prefix/bin/trepix" ] \
    || fail "desktop file's Exec=$exec_line does not name $prefix/bin/trepix"
# Started by that line, the program is still running two seconds later.
export XDG_RUNTIME_DIR="$work"
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "$@" >"$work/offscreen.log" 2>&1 || status=$?
[ $status -eq 124 ] || fail "Exec=$exec_line ended with $status: $(cat "$work/offscreen.log")"

# Docks and task bars tie a window to its menu entry (and so to its icon and
# name) by StartupWMClass, which must be the class of the window's WM_CLASS.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || fail "desktop file lacks StartupWMClass"
# A private X server on a free display (kept up when its last client goes,
# -noreset): Xvfb writes the display's number
# into the pipe once it accepts clients, or closes the pipe when it fails.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r display <"$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
"$@" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
[ -n "$window" ] || fail "the installed program shows no window under X11"
xprop -id "$window" WM_CLASS | grep -q ", \"$wm_class\"\$" \
    || fail "the window's WM_CLASS is $(xprop -id "$window" WM_CLASS), not class $wm_class"
# The window icon in every shipped size, from the program itself. It is set
# just after the first frame, so wait for it: xprop -spy prints the property
# now and on every change, and awk stops at the first print naming all seven
# sizes (or when the spy ends after 20 seconds).
sizes="16 24 32 48 64 128 256"
mkfifo "$work/icon"
timeout 20 xprop -spy -len 1000000 -id "$window" _NET_WM_ICON >"$work/icon" 2>&1 &
spy=$!
icons=$(awk -v wanted="$(echo $sizes | wc -w)" '
    /^_NET_WM_ICON/ { delete seen; n = 0 }
    {
        while (match($0, /Icon \([0-9]+ x [0-9]+\)/)) {
            icon = substr($0, RSTART, RLENGTH)
            if (!(icon in seen)) { seen[icon] = 1; n++ }
            $0 = substr($0, RSTART + RLENGTH)
        }
        if (n == wanted) exit
    }
    END { for (icon in seen) print icon }' <"$work/icon")
kill $spy 2>/dev/null || true
for size in $sizes; do
    echo "$icons" | grep -q "Icon ($size x $size)" || fail "window icon $size missing"
done
echo "install check passed"
