#!/bin/sh
# Start-up: time from process start to the first frame shown (the splash) and to the first frame of the
# idle message loop (the first deal on the table), headless and in the sdl window under Xvfb.
# Usage: bench/first_frame.sh [BUILD_DIR] [RUNS]   (defaults: build, 20); prints medians in ms.
set -e
build=${1:-build}
runs=${2:-20}
exe="$build/tarvik/tarvik"
[ -x "$exe" ] || { echo "no $exe: build the tarvik target first" >&2; exit 2; }
work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
# The end of the script kills the run right after the first idle frame: nothing saved.
printf 'kill\n' > "$work/script.txt"

# One mode: RUNS runs, the median of each figure.
measure() {
    label=$1
    shift
    : > "$work/first"
    : > "$work/idle"
    i=0
    while [ $i -lt "$runs" ]; do
        start=$(date +%s%N)
        TARVIK_FIRST_FRAME=1 "$@" --script "$work/script.txt" --registry "$work/registry.reg" --clock 12:34 2> "$work/err" || true
        sed -n 's/^tarvik: first frame //p' "$work/err" | awk -v s="$start" '{ printf "%.2f\n", ($1 - s) / 1e6 }' >> "$work/first"
        sed -n 's/^tarvik: first idle frame //p' "$work/err" | awk -v s="$start" '{ printf "%.2f\n", ($1 - s) / 1e6 }' >> "$work/idle"
        i=$((i + 1))
    done
    first=$(sort -n "$work/first" | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)]; else print "-" }')
    idle=$(sort -n "$work/idle" | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)]; else print "-" }')
    echo "$label: first frame $first ms, first idle frame $idle ms (median of $runs)"
}

measure headless "$exe" --headless

if command -v Xvfb >/dev/null 2>&1; then
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    n=0
    while [ ! -s "$work/display" ] && [ $n -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
    DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy measure "sdl under Xvfb" "$exe"
else
    echo "sdl under Xvfb: skipped (no Xvfb)"
fi
