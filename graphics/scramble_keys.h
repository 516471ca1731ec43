// The one-byte keys that scramble the image blocks of deck and frame files; game and tools share them.
#pragma once

#include <cstdint>

// Fixed for every byte of a deck's preview block.
constexpr std::uint8_t previewKey = 0x5A;
// Starting values for the deck face block and the frame image block; turned right one bit per byte.
constexpr std::uint8_t faceKey = 0xA7;
constexpr std::uint8_t frameKey = 0x3C;

// The key for the next byte of a turning block.
constexpr std::uint8_t turnKey(std::uint8_t key) {
    return static_cast<std::uint8_t>((key >> 1) | ((key & 1) << 7));
}
