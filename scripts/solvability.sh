#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The verdict of every deal of every game (seeds 0..3599), one process a core over shards of seeds.
# Each shard's results go to OUT/GAME/FIRST-LAST.jsonl, written whole or not at all, so a run that
# stopped goes on where it was: shards already done are skipped. Then data/solvability/NN-name.txt is
# made from the shards of each game whose 3,600 seeds are all there, and docs/solvability.md from
# those files.
#
# usage: scripts/solvability.sh [--game N] [--build DIR] [--out DIR] [--jobs J] [--data DIR] [--page FILE]
#        scripts/solvability.sh --shards [--game N]      the shards, one "GAME FIRST LAST" a line
#        scripts/solvability.sh --shard GAME FIRST LAST   one shard (what each job runs)
#        scripts/solvability.sh --table                   the data files and the page from OUT
# The budget a deal is the game's in budget_nodes below, in positions (NODES overrides it for every
# game, CORE_NODES for the games searched over their moves).
# Across machines, with GNU parallel over ssh, each machine holding a built checkout at ~/tarvik, run
# from ~ here (the shard files come back to the same paths):
#   tarvik/scripts/solvability.sh --shards | parallel --colsep ' ' -S 8/host1,8/host2 \
#     --return 'tarvik/build/solvability/{1}/{2}-{3}.jsonl' 'cd tarvik && scripts/solvability.sh --shard {1} {2} {3}'
# then tarvik/scripts/solvability.sh --table (see README.md).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${BUILD:-$root/build}
out=${OUT:-}
jobs=${JOBS:-$(nproc)}
game=""
data=$root/data/solvability
page=$root/docs/solvability.md
mode=run
ShardSize=300

# The budget a deal, in positions expanded, so that a verdict is the same on a busy machine as on an
# idle one. A game searched over its moves (the core) expands some hundreds of thousands of positions a
# second, one still searched over the screen's taps some twenty thousand: each gets its own budget.
# Golf is searched to the end of every deal (at most about four million positions).
budget_nodes() {
    if [ -n "${NODES:-}" ]; then echo "$NODES"; return; fi
    if [ "$1" = 4 ]; then echo 6000000; return; fi
    # Free Cell's hardest deals take some hundred thousand positions; nearly all are won in a thousand.
    if [ "$1" = 18 ]; then echo 2000000; return; fi
    if on_core "$1"; then echo "${CORE_NODES:-30000}"; return; fi
    # Over taps: games the solver decides quickly get a longer try, those it rarely decides a short one.
    case " 3 8 9 12 13 14 16 17 20 22 24 25 26 28 29 30 31 34 38 39 40 41 42 43 " in
        *" $1 "*) echo 500 ;;
        *) echo 1500 ;;
    esac
}

on_core() {
    "$build/tarvik/tarvik-solve" --game "$1" --seed 0 --nodes 1 --json | grep -q '"core":true'
}

shards() {
    for g in ${game:-$(seq 0 44)}; do
        s=0
        while [ "$s" -le 3599 ]; do
            echo "$g $s $((s + ShardSize - 1))"
            s=$((s + ShardSize))
        done
    done
}

shard() {
    file="$out/$1/$2-$3.jsonl"
    [ -s "$file" ] && return 0
    mkdir -p "$out/$1"
    # (The clock's budget only stops a run gone wrong: positions decide.)
    "$build/tarvik/tarvik-solve" --game "$1" --seeds "$2-$3" --nodes "$(budget_nodes "$1")" \
        --budget-ms 3600000 --json > "$file.part.$$"
    mv "$file.part.$$" "$file"
}

table() {
    python3 "$here/solvability_table.py" --shards "$out" --data "$data" --page "$page" --commit "$(git -C "$root" rev-parse --short HEAD 2>/dev/null || true)" \
        ${game:+--game "$game"}
}

while [ $# -gt 0 ]; do
    case "$1" in
        --game) game=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --data) data=$2; shift 2 ;;
        --page) page=$2; shift 2 ;;
        --shards) mode=shards; shift ;;
        --table) mode=table; shift ;;
        --shard) mode=shard; sg=$2; sa=$3; sb=$4; shift 4 ;;
        -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "solvability.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
    esac
done
out=${out:-$build/solvability}
case "$mode" in
    shards) shards ;;
    shard) shard "$sg" "$sa" "$sb" ;;
    table) table ;;
    run)
        [ -x "$build/tarvik/tarvik-solve" ] || { echo "solvability.sh: no $build/tarvik/tarvik-solve" >&2; exit 1; }
        export BUILD="$build" OUT="$out"
        [ -n "${NODES:-}" ] && export NODES
        [ -n "${CORE_NODES:-}" ] && export CORE_NODES
        shards | xargs -P "$jobs" -L 1 sh "$0" --shard
        table ;;
esac
