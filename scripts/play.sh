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
echo "Built the puzzle logic and its tests. The game window is not built yet, so there is nothing to start."
