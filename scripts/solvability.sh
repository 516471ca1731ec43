#!/bin/sh
# Solves seeds FIRST..LAST of every game with tarvik-solve (1-s budget, up to 6 at a time) and writes
# docs/solvability.md from the results. Usage: scripts/solvability.sh [BUILD] [FIRST] [LAST] [JOBS]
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
python3 "$(dirname "$0")/solvability_table.py" "$out" "$first" "$last" > docs/solvability.md
