#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the file and input fuzzers with clang (libFuzzer + AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs each for a bounded time from its corpus in fuzz/corpus/<target>/.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default 30 seconds, every target)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
[ $# -gt 0 ] && shift
out=${TARVIK_FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$out"

# The targets, one a line: the name (fuzz/fuzz_NAME.cpp) and the sources it needs beside its own file;
# "graphics" stands for the graphics files with stb.
targets='
deck      graphics
frames    graphics
position  shell/position.cpp engine/table.cpp engine/table_block.cpp fuzz/stub_rules.cpp
kept_game desktop/kept_game.cpp shell/position.cpp engine/table.cpp engine/table_block.cpp fuzz/stub_rules.cpp
script    platform/script.cpp
registry  platform/registry_text.cpp
stats     graphics shell/stats_file.cpp
'

cxx=${CXX_FUZZ:-clang++}
cc=${CC_FUZZ:-clang}
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz.sh: $cxx not found" >&2
  exit 1
fi

flags="-g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
# The graphics files the deck and frame targets reach; text needs FreeType and is not reached.
graphics="graphics/surface.cpp graphics/sharp.cpp graphics/blit.cpp graphics/image.cpp graphics/deck.cpp graphics/tilt.cpp graphics/sharp_art.cpp \
  graphics/program_files.cpp fuzz/stub_platform.cpp platform/scratch.cpp platform/user_folders.cpp \
  platform/outside_file.cpp platform/sharp_screen.cpp"

chosen=${*:-$(echo "$targets" | awk 'NF { print $1 }')}
stb_built=
for target in $chosen; do
  line=$(echo "$targets" | awk -v t="$target" '$1 == t')
  if [ -z "$line" ]; then
    echo "fuzz.sh: no target '$target'" >&2
    exit 1
  fi
  sources= objects=
  for s in $(echo "$line" | awk '{ $1 = ""; print }'); do
    if [ "$s" = graphics ]; then
      if [ -z "$stb_built" ]; then
        "$cc" -g -O1 -fsanitize=address -w -I/usr/include/stb -c "$root/third_party/stb_impl.c" -o "$out/stb_impl.o"
        stb_built=1
      fi
      for g in $graphics; do sources="$sources $root/$g"; done
      objects="$out/stb_impl.o"
    else
      sources="$sources $root/$s"
    fi
  done
  # shellcheck disable=SC2086
  "$cxx" -std=c++20 $flags -Wall -Wextra -Werror -Wno-missing-field-initializers -I"$root" -isystem /usr/include/stb \
    "-DTARVIK_FUZZ_CORPUS=\"$root/fuzz/corpus\"" "$root/fuzz/fuzz_$target.cpp" $sources $objects -o "$out/fuzz_$target"
done

# Seeds: the kept corpus, the shipped files when the program folder has been built, and whatever
# earlier runs found.
cards=${TARVIK_PROGRAM_DIR:-$root/build/tarvik}/cards
for target in $chosen; do
  mkdir -p "$out/corpus_$target"
  if [ -d "$root/fuzz/corpus/$target" ]; then cp "$root/fuzz/corpus/$target"/* "$out/corpus_$target/"; fi
done
case " $chosen " in *" deck "*)
  for f in "$cards"/*.crp; do [ -f "$f" ] && cp "$f" "$out/corpus_deck/" || true; done ;;
esac
case " $chosen " in *" frames "*)
  [ -f "$cards/fr-31-46.frm" ] && cp "$cards/fr-31-46.frm" "$out/corpus_frames/" || true ;;
esac

status=0
for target in $chosen; do
  echo "fuzz.sh: fuzz_$target for ${seconds}s"
  # A target's dictionary, fuzz/NAME.dict, holds the tokens of its format.
  dict=
  [ -f "$root/fuzz/$target.dict" ] && dict="-dict=$root/fuzz/$target.dict"
  # shellcheck disable=SC2086
  (cd "$out" && ./fuzz_$target -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 $dict \
    -print_final_stats=1 "corpus_$target" >"fuzz_$target.log" 2>&1) || {
    status=1
    echo "fuzz.sh: fuzz_$target found a fault; see $out/fuzz_$target.log" >&2
    tail -n 40 "$out/fuzz_$target.log" >&2
  }
  grep -E '^stat::number_of_executed_units' "$out/fuzz_$target.log" || true
done
exit $status
