#!/bin/sh
# Solves seeds FIRST..LAST of every game with tarvik-solve (1-s budget, up to 6 at a time), looks
# longer at the games none of whose deals were won, and writes docs/solvability.md from the results. Usage: scripts/solvability.sh [BUILD] [FIRST] [LAST] [JOBS]
set -eu
build=${1:-build}
first=${2:-0}
last=${3:-999}
jobs=${4:-6}
out="$build/solvability"
mkdir -p "$out"
solve="$build/tarvik/tarvik-solve"
# One line a deal as it is solved, so that a run cut short still tells what it reached.
seq 0 44 | xargs -P "$jobs" -I{} sh -c "'$solve' --game {} --seeds $first-$last --budget-ms 1000 --json > '$out/{}.jsonl'"
# A second, longer look (20 deals, 5 s each) at the games the first pass won no deal of.
for g in $(seq 0 44); do
    grep -q '"verdict":"won"' "$out/$g.jsonl" || echo "$g"
done | xargs -P "$jobs" -I{} sh -c "'$solve' --game {} --seeds 0-19 --budget-ms 5000 --json > '$out/{}.deep.jsonl'"
commit=$(git -C "$(dirname "$0")" rev-parse --short HEAD 2>/dev/null || true)
python3 "$(dirname "$0")/solvability_table.py" "$out" "$first" "$last" "$commit" > docs/solvability.md
