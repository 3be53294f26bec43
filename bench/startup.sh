#!/bin/sh
# Starts a private Xvfb and measures the real program's start-up there.
#   bench/startup.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
idle=${3:-10}
export XDG_RUNTIME_DIR=$(mktemp -d)
Xvfb :97 -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X97 ] && break; sleep 0.1; done
DISPLAY=:97 "$build/bench/startup_probe" --runs "$runs" --idle "$idle" "$build/app/trepix"
