#!/bin/sh
# Solves seeds FIRST..LAST of every game with tarvik-solve (1-s budget, JOBS games at a time); a game
# with fewer than three won deals there is scanned on through the later seeds (to 3599) at SCAN_MS a
# deal (default 1000) until three are won or SCAN_SECONDS (default 300) have passed, and a game still
# without a won deal on through the seeds after those at DEEP_MS (3000) for DEEP_SECONDS (300); then
# writes docs/solvability.md from the results (GAMES, when set, lists the games in the order to run
# them; RESUME=1 keeps the results there and goes on from them).
# Usage: scripts/solvability.sh [BUILD] [FIRST] [LAST] [JOBS]
set -eu
build=${1:-build}
first=${2:-0}
last=${3:-999}
jobs=${4:-4}
out="$build/solvability"
mkdir -p "$out"
[ "${RESUME:-0}" = 1 ] || rm -f "$out"/*.jsonl
export SOLVE="$build/tarvik/tarvik-solve" OUT="$out" FIRST="$first" LAST="$last"
export SCAN_MS="${SCAN_MS:-1000}" SCAN_SECONDS="${SCAN_SECONDS:-300}"
export DEEP_MS="${DEEP_MS:-3000}" DEEP_SECONDS="${DEEP_SECONDS:-300}"
# One line a deal as it is solved, so that a run cut short still tells what it reached.
echo "${GAMES:-$(seq 0 44)}" | tr " " "\n" | xargs -P "$jobs" -I{} sh "$(dirname "$0")/solvability_game.sh" {}
commit=$(git -C "$(dirname "$0")" rev-parse --short HEAD 2>/dev/null || true)
python3 "$(dirname "$0")/solvability_table.py" "$out" "$first" "$last" "$commit" "$SCAN_MS" "$SCAN_SECONDS" \
    "$DEEP_MS" "$DEEP_SECONDS" > docs/solvability.md
