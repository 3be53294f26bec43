#!/bin/sh
# Starts a private Xvfb and measures the real program's start-up there.
#   bench/startup.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS] [saving]
# With "saving" the program starts with saving on: a store holding 10,000
# solved games and a game in progress, which it resumes.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
idle=${3:-10}
export XDG_RUNTIME_DIR=$(mktemp -d)
# A home of its own, empty unless saving is asked for.
export HOME="$XDG_RUNTIME_DIR/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
mkdir -p "$HOME"
if [ "${4:-}" = saving ]; then
    mkdir -p "$HOME/.local/share/Trepix"
    python3 - "$HOME/.local/share/Trepix/trepix.json" <<'PY'
import json, random, sys
rng = random.Random(88)
solved = [{"puzzle": rng.randint(1, 88), "grade": rng.randint(1, 4),
           "milliseconds": rng.randint(60_000, 7_200_000),
           "aids": rng.sample(["Hilfe geben", "Feld ausfüllen", "korrekte Einträge"], rng.randint(0, 3)),
           "date": "2026-%02d-%02d" % (rng.randint(1, 12), rng.randint(1, 28))} for _ in range(10000)]
game = {"puzzle": 1, "variants": 5, "notes": ["123456789"] * 81, "elapsedMilliseconds": 754_000,
        "showCorrect": False, "showCandidates": True, "aids": []}
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump({"format": 1, "difficulty": 0, "solved": solved, "game": game}, f, ensure_ascii=False, indent=4)
PY
fi
Xvfb :97 -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X97 ] && break; sleep 0.1; done
DISPLAY=:97 "$build/bench/startup_probe" --runs "$runs" --idle "$idle" "$build/app/trepix"
