#!/bin/sh
# Installs every Debian 12 package that building, running and testing Trepix needs.
# Does nothing (and asks for nothing) when all of them are already present.
set -eu

PACKAGES="
build-essential
cmake
ninja-build
pkg-config
qt6-base-dev
libgl-dev
fonts-dejavu-core
libgtest-dev
libgmock-dev
libbenchmark-dev
xvfb
xauth
xdotool
x11-utils
libx11-dev
libxcomposite-dev
clang
libclang-rt-14-dev
desktop-file-utils
appstream
dpkg-dev
file
gzip
man-db
lintian
qt6-translations-l10n
qt6-wayland
openbox
poppler-utils
libopencv-core-dev
libopencv-imgproc-dev
libopencv-imgcodecs-dev
libpoppler-cpp-dev
fonts-dejavu-extra
weston
fonts-liberation
fonts-urw-base35
dbus-daemon
dbus-bin
dbus-x11
at-spi2-core
python3-pyatspi
orca
speech-dispatcher
speech-dispatcher-audio-plugins
"

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done

[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
