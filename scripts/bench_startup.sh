#!/bin/sh
# Start-up time, headless: process start to the first deal shown (the run ends at once after it).
# Usage: scripts/bench_startup.sh [BUILD_DIR]   (default build); uses hyperfine when installed.
set -e
build=${1:-build}
exe="$build/tarvik/tarvik"
[ -x "$exe" ] || { echo "no $exe: build the tarvik target first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program folder's data, linked, so the runs write nothing into the build.
for sub in cards fonts wav help; do
    [ -e "$build/tarvik/$sub" ] && ln -s "$(cd "$build/tarvik/$sub" && pwd)" "$work/$sub"
done
# `kill` ends the run right after the creation sequence has shown the first deal, saving nothing.
printf 'kill\n' > "$work/script.txt"
run="$exe --headless --script $work/script.txt --registry $work/registry.reg --program-folder $work --clock 12:34"
$run || { echo "the run failed" >&2; exit 1; }
if command -v hyperfine >/dev/null 2>&1; then
    hyperfine --warmup 5 --runs 50 --shell=none "$run"
else
    n=50
    start=$(date +%s%N)
    i=0
    while [ $i -lt $n ]; do $run; i=$((i + 1)); done
    end=$(date +%s%N)
    echo "mean of $n runs: $(( (end - start) / n / 1000 )) us"
fi
