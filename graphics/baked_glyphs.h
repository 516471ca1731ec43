// The baked glyph file (fonts/glyphs.bin): the text layer's FreeType glyphs for the faces, heights and
// characters the program uses, written by tools/glyph_bake and read by the web build's glyph source.
#pragma once

#include <cstdint>

// Layout, all numbers little-endian:
//   "TGLY", u16 version (1), u16 set count
//   each set: u8 bold (0 regular, 1 bold), u8 pixel height, u8 ascent, u8 descent, u16 glyph count,
//     each glyph: u16 code point, i8 advance, i8 left, i8 top, u8 width, u8 rows, width * rows coverage
// Code point 0 holds the face's missing-glyph box, drawn for characters the file lacks.
namespace bakedglyphs {

constexpr char Magic[4] = {'T', 'G', 'L', 'Y'};
constexpr int Version = 1;
// Heights baked, both weights: those the widgets use and their neighbours; any other height is drawn
// from the nearest baked one.
constexpr int Heights[] = {8, 9, 10, 11, 12, 13, 14, 16, 18, 20};
constexpr int Weights[2] = {400, 700};

// The characters baked: printable ASCII and Latin-1, and the typographic marks a text may carry.
constexpr std::uint16_t Extra[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC};
inline bool baked(std::uint32_t cp) {
    if (cp == 0 || (cp >= 32 && cp <= 126) || (cp >= 160 && cp <= 255)) return true;
    for (std::uint16_t e : Extra)
        if (e == cp) return true;
    return false;
}

}  // namespace bakedglyphs
