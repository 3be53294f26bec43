#!/bin/sh
# Runs the play fuzz target for a bounded time (seconds, default 60) on a
# scratch copy of its stored corpus, tests/fuzz/corpus/play. Needs the
# "fuzz" preset built.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build-fuzz/tests/fuzz/play_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/" "$work" tests/fuzz/corpus/play 2>"$work/log" || {
    tail -40 "$work/log"
    for crash in "$work"/crash-* "$work"/timeout-* "$work"/leak-*; do
        [ -e "$crash" ] && cp "$crash" . && echo "kept $(basename "$crash") for replay"
    done
    exit 1
}
grep -E '^Done|cov:' "$work/log" | tail -2
