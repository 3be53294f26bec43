#!/bin/sh
# Builds the Debian package from the build tree into a temporary folder and
# checks its dependencies and contents.
#   check_deb.sh BUILD_DIR APP_ID
set -eu
build=$1
app_id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/trepix_*.deb)
fail() { echo "FAIL: $*" >&2; exit 1; }

# Whether a field of the package's control data names a package, by its
# whole name (libqt6gui6 is not libqt6gui6-gles).
names() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | sed 's/^ *\([^ ]*\).*/\1/' | grep -qx "$2"; }
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
for needed in fonts-dejavu-core libqt6widgets6 libqt6gui6 libc6; do
    names Depends "$needed" || fail "the package does not depend on $needed"
done
# On Debian 12 qt6-qpa-plugins holds only the VNC platform; X11 comes with libqt6gui6.
! names Depends qt6-qpa-plugins || fail "the package depends on qt6-qpa-plugins"
for wanted in qt6-wayland qt6-translations-l10n; do
    names Recommends "$wanted" || fail "the package does not recommend $wanted"
done
contents=$(dpkg-deb -c "$deb")
for path in ./usr/games/trepix ./usr/share/applications/$app_id.desktop \
            ./usr/share/metainfo/$app_id.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
            ./usr/share/icons/hicolor/48x48/apps/$app_id.png; do
    echo "$contents" | grep -q " $path\$" || fail "the package lacks $path"
done
# A game's program lives in /usr/games; the developer tool stays out.
! echo "$contents" | grep -q ' \./usr/bin/' || fail "the package installs into /usr/bin"
! echo "$contents" | grep -q 'trepix-puzzles' || fail "the package holds the developer tool"

# The menu entry starts the program where the package puts it, and names the
# window's class.
dpkg-deb -x "$deb" "$out/root"
[ -x "$out/root/usr/games/trepix" ] || fail "/usr/games/trepix is not executable"
desktop="$out/root/usr/share/applications/$app_id.desktop"
grep -qx 'Exec=/usr/games/trepix' "$desktop" \
    || fail "the menu entry has $(grep '^Exec=' "$desktop"), not Exec=/usr/games/trepix"
grep -qx 'StartupWMClass=Trepix' "$desktop" || fail "the menu entry lacks StartupWMClass=Trepix"
echo "package check passed"
