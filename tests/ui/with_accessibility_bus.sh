#!/bin/sh
# Runs a command on a private X server with its own D-Bus session and the
# accessibility bus switched on, as a desktop with a screen reader has it:
# Qt's AT-SPI bridge then reports to assistive technology.
#   with_accessibility_bus.sh COMMAND [ARGUMENTS...]
set -eu
for tool in xvfb-run dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
if [ "${TREPIX_INSIDE_A11Y_BUS:-}" != 1 ]; then
    export TREPIX_INSIDE_A11Y_BUS=1
    exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" dbus-run-session -- "$0" "$@"
fi
# Qt and the accessibility bus want a runtime folder only their user may enter.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
"$@"
