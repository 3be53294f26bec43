#!/bin/sh
# Runs the fuzz targets, play, code, text, picture, store and json, one after the other for a bounded
# time in all (seconds, default 60, split evenly) on scratch copies of their
# stored corpora (tests/fuzz/corpus/NAME). Needs the "fuzz" preset built.
# A crash, timeout or leak is copied here as NAME_fuzz-crash-… for replay
# with build/tests/fuzz/NAME_fuzz_replay FILE.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets="play code text picture store json"
# shellcheck disable=SC2086
set -- $targets
share=$((seconds / $#))
[ "$share" -ge 1 ] || share=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for name in $targets; do
    mkdir "$work/$name"
    dict=""
    [ -f "tests/fuzz/$name.dict" ] && dict="-dict=tests/fuzz/$name.dict"
    echo "$name: ${share} s"
    # shellcheck disable=SC2086
    if build-fuzz/tests/fuzz/${name}_fuzz -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 $dict \
        -artifact_prefix="$work/${name}_fuzz-" "$work/$name" "tests/fuzz/corpus/$name" 2>"$work/$name.log"; then
        grep -E '^Done|cov:' "$work/$name.log" | tail -2
    else
        failed=1
        tail -40 "$work/$name.log"
        for crash in "$work/${name}_fuzz-"crash-* "$work/${name}_fuzz-"timeout-* "$work/${name}_fuzz-"leak-*; do
            [ -e "$crash" ] && cp "$crash" . && echo "kept $(basename "$crash") for replay"
        done
    fi
done
exit $failed
