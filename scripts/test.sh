#!/bin/sh
# Installs what is missing, builds Trepix and runs the whole test suite
# headlessly. Exits non-zero when anything fails.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
