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

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in qt6-qpa-plugins fonts-dejavu-core libqt6widgets6 libqt6gui6 libc6; do
    echo "$depends" | grep -q "$needed" || fail "the package does not depend on $needed"
done
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/trepix ./usr/share/applications/$app_id.desktop \
            ./usr/share/metainfo/$app_id.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
            ./usr/share/icons/hicolor/48x48/apps/$app_id.png; do
    echo "$contents" | grep -q " $path\$" || fail "the package lacks $path"
done
echo "package check passed"
