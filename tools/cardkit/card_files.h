// The deck file ("CARDSTARV" 1.0) and frame file ("BPFRAMES" 2.0) as the card tools write and read them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/cardkit/png_io.h"

namespace cardkit {

// One card style's size and its two fan steps, as stored (eight int32; the last two are kept, unused).
struct CardGeometry {
    std::int32_t width = 0, height = 0;
    std::int32_t step1X = 0, step1Y = 0;
    std::int32_t step2X = 0, step2Y = 0;
    std::int32_t reserved1 = 0, reserved2 = 0;
    friend bool operator==(const CardGeometry&, const CardGeometry&) = default;
};

// Turned a quarter as the game derives styles 5 and 7 from 1 and 3.
CardGeometry turnedGeometry(const CardGeometry& g);

// The block scrambled as a whole (scrambleBytes).
Bytes scramble(const Bytes& block, std::uint8_t key, bool turning);

struct DeckFile {
    std::array<CardGeometry, 4> geometry{};
    Bytes preview;  // image file, unscrambled
    Bytes faces;    // image file, unscrambled
};

Bytes encodeDeck(const DeckFile& deck);
// Reads a whole deck file; on failure gives false with a short reason in error.
bool decodeDeck(const Bytes& file, DeckFile& deck, std::string& error);

struct FrameFile {
    std::int32_t pitch = 0;
    Bytes image;  // image file, unscrambled
};

Bytes encodeFrames(const FrameFile& frames);
bool decodeFrames(const Bytes& file, FrameFile& frames, std::string& error);

}  // namespace cardkit
