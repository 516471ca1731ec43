#!/bin/sh
# One game of scripts/solvability.sh: seeds FIRST..LAST at a second a deal; then, while fewer than three
# deals are won, the later seeds in blocks of 30 at SCAN_MS a deal for SCAN_SECONDS at most; then, while
# none is won, the seeds after those at DEEP_MS a deal for DEEP_SECONDS at most. With RESUME=1 a stage
# whose file exists is not run again and a scan goes on after the last seed it reached.
set -eu
g=$1
if [ "${RESUME:-0}" != 1 ] || [ ! -s "$OUT/$g.jsonl" ]; then
    "$SOLVE" --game "$g" --seeds "$FIRST-$LAST" --budget-ms 1000 --json > "$OUT/$g.jsonl"
fi
wins() { cat "$OUT/$g".*jsonl 2>/dev/null | grep -c '"verdict":"won"' || true; }
lastSeed() { cat "$OUT/$g".*jsonl 2>/dev/null | grep -v '"summary"' | sed 's/.*"seed":\([0-9]*\).*/\1/' | sort -n | tail -1; }
# scan FILE MS SECONDS WANTED: the seeds after the last one tried, until WANTED deals are won in all.
scan() {
    seed=$(($(lastSeed) + 1))
    start=$(date +%s)
    while [ "$(wins)" -lt "$4" ] && [ "$seed" -le 3599 ] && [ $(($(date +%s) - start)) -lt "$3" ]; do
        end=$((seed + 29))
        [ "$end" -gt 3599 ] && end=3599
        "$SOLVE" --game "$g" --seeds "$seed-$end" --budget-ms "$2" --json | grep -v '"summary"' >> "$OUT/$g.$1.jsonl"
        seed=$((end + 1))
    done
}
scan scan "$SCAN_MS" "$SCAN_SECONDS" 3
scan deep "$DEEP_MS" "$DEEP_SECONDS" 1
