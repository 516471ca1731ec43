#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/solvability.sh over a stand-in solver: one job a shard, shards already done skipped when run
# again, a game's data file only once all its seeds are there, and the page made from the files.
set -eu
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/tarvik"
# The stand-in: seed % 3 gives won, lost, unknown; each call is noted.
cat > "$work/build/tarvik/tarvik-solve" <<'SOLVE'
#!/bin/sh
game=$2; seeds=$4
# The script's question whether a game is searched over its moves: game 7 is not.
[ "$3" = --seed ] && { echo "{\"game\":$game,\"core\":false}"; exit 0; }
echo "$game $seeds $6" >> "$(dirname "$0")/calls"
s=${seeds%-*}; last=${seeds#*-}
while [ "$s" -le "$last" ]; do
    case $((s % 3)) in 0) v=won; m=12 ;; 1) v=lost; m=0 ;; *) v=unknown; m=0 ;; esac
    echo "{\"game\":$game,\"seed\":$s,\"verdict\":\"$v\",\"moves\":$m,\"nodes\":$((s + 1)),\"ms\":1,\"mostHome\":0,\"knowsDeal\":true,\"plan\":1,\"planNodes\":$s}"
    s=$((s + 1))
done
echo "{\"summary\":true}"
SOLVE
chmod +x "$work/build/tarvik/tarvik-solve"
fail() { echo "solvability_batch: $1" >&2; exit 1; }
run() { sh "$script" --build "$work/build" --data "$work/data" --page "$work/page.md" --jobs 3 "$@" > "$work/out.txt" 2>&1 || { cat "$work/out.txt"; fail "run failed"; }; }

# A run stopped part way: two of game 7's twelve shards are done, one half written.
mkdir -p "$work/build/solvability/7"
sh "$script" --build "$work/build" --shard 7 0 299
sh "$script" --build "$work/build" --shard 7 3300 3599
echo '{"game":7,"seed":600' > "$work/build/solvability/7/600-899.jsonl.part.1"
rm "$work/build/tarvik/calls"
run --game 7
[ "$(wc -l < "$work/build/tarvik/calls")" -eq 10 ] || fail "ran $(wc -l < "$work/build/tarvik/calls") shards, not the 10 left"
grep -q "^7 0-299 " "$work/build/tarvik/calls" && fail "a done shard ran again"
grep -q "^7 600-899 1500$" "$work/build/tarvik/calls" || fail "the half-written shard was not run, or not at 1,500 positions"
file="$work/data/07-fans.txt"
[ -f "$file" ] || fail "no data file for game 7"
[ "$(grep -vc '^#' "$file")" -eq 3600 ] || fail "the data file has not 3600 seeds"
grep -q "^3597 won 12 3598 1 3597$" "$file" || fail "seed 3597's line: $(grep '^3597 ' "$file")"
grep -q "^3598 lost 0 3599 1 3598$" "$file" || fail "seed 3598's line"
grep -q "| 7 | Fans | 33.3 % | 33.3 % | 33.3 % |" "$work/page.md" || fail "the page's row for Fans: $(grep Fans "$work/page.md")"
grep -q "| 0 | Klondike | – |" "$work/page.md" || fail "a game not measured is not marked so"
# Again: nothing left to run. A game with shards missing gets no file.
rm "$work/build/tarvik/calls"
run --game 7
[ ! -s "$work/build/tarvik/calls" ] || fail "a finished run ran shards again"
sh "$script" --build "$work/build" --shard 0 0 299
sh "$script" --build "$work/build" --data "$work/data" --page "$work/page.md" --table --game 0 > "$work/out.txt"
[ ! -f "$work/data/00-klondike.txt" ] || fail "a game with 300 of its seeds got a data file"
grep -q "not all 3,600 seeds" "$work/out.txt" || fail "the short game was not named"
echo "solvability batch: resumed, skipped, files and page made"
