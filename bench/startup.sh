#!/bin/sh
# Starts a private Xvfb and measures the real program's start-up there.
#   bench/startup.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS] [saving]
# With "saving" the program starts with saving on: a store holding 10,000
# solved games and a game in progress, which it resumes.
#
#   bench/startup.sh records BUILD_DIR ROUNDS PROGRAM...
# The first board with saving off and with saving on over 0, 1,000 and
# 10,000 solved games and a game in progress, for each PROGRAM (say the
# binaries of before and after a change), interleaved: every round runs
# every program in every case once, in an order that turns from round to
# round. Each case has a home of its own per program, whose store the
# program first brings into its current format in a run of its own that is
# not counted. Prints each run and then the medians.
#
#   bench/startup.sh floor BUILD_DIR ROUNDS [PROGRAM...]
# The game (BUILD_DIR/app/trepix unless PROGRAMs are named, say the binaries
# of before and after a change) against its floor, BUILD_DIR/bench/
# startup_floor: a bare Qt main window with a menu bar and a label, which
# sets up the session bus as the game does. Both start with saving off,
# without a session bus and with the same environment otherwise; every
# round runs each once, in an order that turns from round to round. Prints
# each run, then the medians of the launch to the window's map and to its
# first paint, the resident memory and its peak, and each program's ratio
# to the floor.
set -eu
cd "$(dirname "$0")/.."

# A store of the oldest format in folder $1 with $2 solved games and a game
# in progress; the program rewrites it in the current one when it reads it.
make_store() {
    mkdir -p "$1/.local/share/Trepix"
    python3 - "$1/.local/share/Trepix/trepix.json" "$2" <<'PY'
import json, random, sys
rng = random.Random(88)
solved = [{"puzzle": rng.randint(1, 88), "grade": rng.randint(1, 4),
           "milliseconds": rng.randint(60_000, 7_200_000),
           "aids": rng.sample(["Hilfe geben", "Feld ausfüllen", "korrekte Einträge"], rng.randint(0, 3)),
           "date": "2026-%02d-%02d" % (rng.randint(1, 12), rng.randint(1, 28))} for _ in range(int(sys.argv[2]))]
game = {"puzzle": 1, "variants": 5, "notes": ["123456789"] * 81, "elapsedMilliseconds": 754_000,
        "showCorrect": False, "showCandidates": True, "aids": []}
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump({"format": 1, "difficulty": 0, "solved": solved, "game": game}, f, ensure_ascii=False, indent=4)
PY
}

# A display of its own, free on this machine, which Xvfb picks and names.
start_xvfb() {
    mkfifo "$XDG_RUNTIME_DIR/display"
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$XDG_RUNTIME_DIR/display" >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
    read -r number <"$XDG_RUNTIME_DIR/display"
    export DISPLAY=":$number"
}

export XDG_RUNTIME_DIR=$(mktemp -d)
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME

if [ "${1:-}" = floor ]; then
    build=$2
    rounds=$3
    shift 3
    [ $# -gt 0 ] || set -- "$build/app/trepix"
    export HOME="$XDG_RUNTIME_DIR/home"
    mkdir -p "$HOME"
    # No session bus, for the floor as for the game: each then sets the
    # address that launches none, as the game does without one.
    unset DBUS_SESSION_BUS_ADDRESS
    start_xvfb
    python3 - "$build/bench/startup_probe" "$rounds" "$build/bench/startup_floor" "$@" <<'PY'
import re, statistics, subprocess, sys
probe, rounds, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
titles = ["Trepix floor"] + ["Trepix"] * (len(programs) - 1)
names = ["floor"] + ["program %d" % p for p in range(1, len(programs))]
pattern = re.compile(r"mapped ([\d.]+) ms, first board ([\d.]+) ms, resident ([\d.]+) MB, peak ([\d.]+) MB")

def launch(p):
    out = subprocess.run([probe, "--runs", "1", "--title", titles[p], programs[p]],
                         capture_output=True, text=True, check=True)
    return [float(x) for x in pattern.search(out.stdout).groups()]

for p in range(len(programs)):
    launch(p)  # files into the page cache, for the first as for the last
runs = {p: [] for p in range(len(programs))}
order = list(range(len(programs)))
for r in range(rounds):
    # Turned by one each round, and backwards every other round.
    turned = order[r % len(order):] + order[:r % len(order)]
    if r % 2:
        turned.reverse()
    for p in turned:
        run = launch(p)
        runs[p].append(run)
        print("round %d, %s: mapped %.1f ms, first paint %.1f ms, resident %.1f MB, peak %.1f MB"
              % (r + 1, names[p], *run), flush=True)

def medians(p):
    return [statistics.median(run[i] for run in runs[p]) for i in range(4)]

floor = medians(0)
print("\nmedians of %d rounds, launch to map / to first paint, resident / peak:" % rounds)
for p in range(len(programs)):
    m = medians(p)
    line = "%s (%s): mapped %.1f ms, first paint %.1f ms, resident %.1f MB, peak %.1f MB" % (names[p], programs[p], *m)
    if p:
        # And the median of each round's own ratio, which the load of the
        # machine moves less, as both runs of a round share it.
        paired = statistics.median(a[0] / b[0] for a, b in zip(runs[p], runs[0]))
        line += "; to the floor: mapped %.2f x (round by round %.2f x), first paint %.2f x, resident %.2f x" % (
            m[0] / floor[0], paired, m[1] / floor[1], m[2] / floor[2])
    print(line)
PY
    exit 0
fi

if [ "${1:-}" = records ]; then
    build=$2
    rounds=$3
    shift 3
    i=0
    for _ in "$@"; do
        mkdir -p "$XDG_RUNTIME_DIR/home-$i-off"
        for games in 0 1000 10000; do make_store "$XDG_RUNTIME_DIR/home-$i-$games" $games; done
        i=$((i + 1))
    done
    start_xvfb
    python3 - "$build/bench/startup_probe" "$XDG_RUNTIME_DIR" "$rounds" "$@" <<'PY'
import os, re, statistics, subprocess, sys, json
probe, work, rounds, programs = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
cases = ["off", "0", "1000", "10000"]

def home(p, case):
    return os.path.join(work, "home-%d-%s" % (p, case))

def launch(p, case):
    env = dict(os.environ, HOME=home(p, case))
    out = subprocess.run([probe, "--runs", "1", programs[p]], env=env, capture_output=True, text=True, check=True)
    return float(re.search(r"first board ([\d.]+) ms", out.stdout).group(1))

for p in range(len(programs)):
    for case in cases:
        if case != "off":
            launch(p, case)  # brings the store into the current format
            with open(os.path.join(home(p, case), ".local/share/Trepix/trepix.json"), encoding="utf-8") as f:
                data = json.load(f)
            assert data["format"] >= 2 and len(data["solved"]) == int(case), (programs[p], case)
            assert os.path.exists(os.path.join(home(p, case), ".local/share/Trepix/trepix.json.game"))

times = {(p, c): [] for p in range(len(programs)) for c in cases}
order = [(p, c) for c in cases for p in range(len(programs))]
for r in range(rounds):
    # Turned by one each round, and backwards every other round.
    turned = order[r % len(order):] + order[:r % len(order)]
    if r % 2:
        turned.reverse()
    for p, c in turned:
        ms = launch(p, c)
        times[(p, c)].append(ms)
        print("round %d, program %d, %s: %.1f ms" % (r + 1, p + 1, c, ms), flush=True)

print("\nmedians of %d runs, launch to first board:" % rounds)
for p, program in enumerate(programs):
    off = statistics.median(times[(p, "off")])
    line = "program %d (%s): off %.1f ms" % (p + 1, program, off)
    for c in cases[1:]:
        on = statistics.median(times[(p, c)])
        line += ", on with %s games %.1f ms (%.2f x)" % (c, on, on / off)
    print(line)
PY
    exit 0
fi

build=${1:-build}
runs=${2:-9}
idle=${3:-10}
# A home of its own, empty unless saving is asked for.
export HOME="$XDG_RUNTIME_DIR/home"
mkdir -p "$HOME"
if [ "${4:-}" = saving ]; then
    make_store "$HOME" 10000
fi
start_xvfb
"$build/bench/startup_probe" --runs "$runs" --idle "$idle" "$build/app/trepix"
