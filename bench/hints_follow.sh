#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Following hints alone from the deal: the share of deals the hint wins, and how the others end
# (stuck: no move leads anywhere new; open: 1,200 moves made; loop: a hint led back, which must not
# happen), for Free Cell and Klondike by default. Deals run JOBS at a time in blocks of 20 seeds. With
# NODES set, each hint's search is held to that many positions as well (the same walk on any machine;
# give a roomy HINT_MS then). A benchmark: nothing here fails a build.
# Usage: bench/hints_follow.sh [BUILD_PROGRAM_FOLDER] [HINT_MS] [SEEDS as A-B, default 0-99] [GAMES] [JOBS]
set -eu
dir=${1:-build/tarvik}
ms=${2:-100}
seeds=${3:-0-99}
games=${4:-18 0}
jobs=${5:-$(nproc)}
first=${seeds%-*}
last=${seeds#*-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for g in $games; do
    s=$first
    while [ "$s" -le "$last" ]; do
        e=$((s + 19))
        [ "$e" -gt "$last" ] && e=$last
        echo "$g $s $e"
        s=$((e + 1))
    done
done | SOLVE="$dir/tarvik-solve" MS="$ms" OUT="$out" NODES="${NODES:-}" xargs -P "$jobs" -L 1 \
    sh -c '"$SOLVE" --game "$1" --seeds "$2-$3" --follow-hints --budget-ms "$MS" ${NODES:+--nodes "$NODES"} > "$OUT/$1-$2.txt"' _
for g in $games; do
    cat "$out/$g"-*.txt | grep -v '^summary' | awk -v g="$g" -v ms="$ms" '
        { n++; c[$3]++ }
        END { printf "game %s, hint %d ms: %d deals, won %.1f %% (%d), stuck %d, open %d, loop %d\n",
              g, ms, n, n ? 100 * c["won"] / n : 0, c["won"], c["stuck"], c["open"], c["loop"] }'
done
