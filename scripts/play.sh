#!/bin/sh
# Installs what is missing, builds Trepix and starts the game.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [ -x build/app/trepix ]; then
    exec build/app/trepix
fi
echo "The game window was not built (TREPIX_BUILD_UI is off), so there is nothing to start."
