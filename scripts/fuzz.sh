#!/bin/sh
# Builds the deck and frame file fuzzers with clang (libFuzzer + AddressSanitizer) and runs each for a
# bounded time. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 30)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
out=${TARVIK_FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$out"

cxx=${CXX_FUZZ:-clang++}
cc=${CC_FUZZ:-clang}
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz.sh: $cxx not found" >&2
  exit 1
fi

flags="-g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
# The graphics files the targets reach; text needs FreeType and is not reached.
sources="$root/graphics/surface.cpp $root/graphics/blit.cpp $root/graphics/image.cpp $root/graphics/deck.cpp \
  $root/graphics/tilt.cpp $root/graphics/program_files.cpp $root/fuzz/stub_platform.cpp"

"$cc" -g -O1 -fsanitize=address -w -I/usr/include/stb -c "$root/third_party/stb_impl.c" -o "$out/stb_impl.o"
for target in deck frames; do
  # shellcheck disable=SC2086
  "$cxx" -std=c++20 $flags -Wall -Wextra -Werror -Wno-missing-field-initializers -I"$root" -isystem /usr/include/stb \
    "$root/fuzz/fuzz_$target.cpp" $sources "$out/stb_impl.o" -o "$out/fuzz_$target"
done

# Seeds: the shipped files when the program folder has been built, and whatever earlier runs found.
cards=${TARVIK_PROGRAM_DIR:-$root/build/tarvik}/cards
mkdir -p "$out/corpus_deck" "$out/corpus_frames"
for f in "$cards"/*.crp; do [ -f "$f" ] && cp "$f" "$out/corpus_deck/" || true; done
[ -f "$cards/fr-31-46.frm" ] && cp "$cards/fr-31-46.frm" "$out/corpus_frames/" || true

status=0
for target in deck frames; do
  echo "fuzz.sh: fuzz_$target for ${seconds}s"
  (cd "$out" && ./fuzz_$target -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 \
    -print_final_stats=1 "corpus_$target" >"fuzz_$target.log" 2>&1) || {
    status=1
    echo "fuzz.sh: fuzz_$target found a fault; see $out/fuzz_$target.log" >&2
    tail -n 40 "$out/fuzz_$target.log" >&2
  }
  grep -E '^stat::number_of_executed_units' "$out/fuzz_$target.log" || true
done
exit $status
