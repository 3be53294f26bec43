#!/bin/sh
# Runs a command on a private X server with its own D-Bus session and the
# accessibility bus switched on, as a desktop with a screen reader has it:
# Qt's AT-SPI bridge then reports to assistive technology.
#   with_accessibility_bus.sh COMMAND [ARGUMENTS...]
set -eu
for tool in Xvfb xdpyinfo dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

if [ "${TREPIX_INSIDE_A11Y_BUS:-}" != 1 ]; then
    work=$(mktemp -d)
    xvfb=""
    trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
    # Xvfb picks a free display itself and writes its number into the pipe
    # once it accepts connections. X servers starting at the same moment
    # elsewhere on the machine can still trip over each other, so the
    # display is tried before use, and a server that cannot be reached is
    # replaced.
    display=""
    for attempt in 1 2 3; do
        rm -f "$work/display"
        mkfifo "$work/display"
        Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        if read -r display <"$work/display" && DISPLAY=":$display" xdpyinfo >/dev/null 2>&1; then
            break
        fi
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        xvfb=""
        display=""
    done
    [ -n "$display" ] || { echo "no X server could be started:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    # Qt and the accessibility bus want a runtime folder only their user may enter.
    mkdir -m 700 "$work/runtime"
    DISPLAY=":$display" XDG_RUNTIME_DIR="$work/runtime" TREPIX_INSIDE_A11Y_BUS=1 \
        dbus-run-session -- "$0" "$@" && exit 0
    status=$?
    # 77: the command skipped itself, and has said why.
    [ "$status" -eq 77 ] && exit 77
    echo "the X server :$display said:" >&2
    cat "$work/xvfb.log" >&2
    exit $status
fi
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
exec "$@"
