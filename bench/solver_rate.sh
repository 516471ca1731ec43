#!/bin/sh
# The solver's positions a second, one plan on one deal it does not win, for six games of different
# make (Free Cell, Golf, Klondike, Spider, Forty Thieves, Canfield); the best of RUNS runs each, as a
# shared machine slows a run now and then. A benchmark: nothing here fails a build.
# Usage: bench/solver_rate.sh [BUILD_PROGRAM_FOLDER] [BUDGET_MS] [RUNS]
set -eu
dir=${1:-build/tarvik}
budget=${2:-3000}
runs=${3:-3}
for g in "18 1 Free Cell" "4 1 Golf" "0 1 Klondike" "34 1 Spider" "39 1 Forty Thieves" "13 2 Canfield"; do
    set -- $g
    game=$1 seed=$2
    shift 2
    best=0
    i=0
    while [ "$i" -lt "$runs" ]; do
        rate=$("$dir/tarvik-solve" --game "$game" --seed "$seed" --plan 1 --budget-ms "$budget" |
            awk '/^[0-9]+ [0-9]+ / { split($5, k, "="); split($6, t, "="); if (t[2] > 0) printf "%d", 1000 * k[2] / t[2] }')
        [ "${rate:-0}" -gt "$best" ] && best=$rate
        i=$((i + 1))
    done
    echo "$* ($game, seed $seed, plan 1): $best positions a second"
done
