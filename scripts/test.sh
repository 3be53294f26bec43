#!/bin/sh
# Installs what is missing, builds Trepix and runs the whole test suite
# headlessly: the normal build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded fuzz run. Exits non-zero when
# anything fails.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

echo "== build and test"
cmake --preset default
cmake --build --preset default
ctest --preset default

echo "== build and test with sanitizers"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

echo "== bounded fuzz run"
cmake --preset fuzz
cmake --build --preset fuzz
./scripts/fuzz.sh "${TREPIX_FUZZ_SECONDS:-60}"
