// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing helpers for the card art: coverage-sampled shapes, the four suit shapes, pixel sprites.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/cardkit/paint.h"

namespace cards {

// Inside test in continuous picture coordinates (pixel (i, j) covers [i, i + 1) x [j, j + 1)).
using ShapeTest = std::function<bool(double x, double y)>;

// Paints colour over the box x0..x1, y0..y1 wherever the shape is, each pixel weighted by the share
// of its 5 x 5 sub-samples inside.
void paintShape(Surface& image, double x0, double y0, double x1, double y1, Colour colour,
                const ShapeTest& inside);

// Suit shapes in a unit box: u, v in -1..1, v down. Suits: 0 diamonds, 1 hearts, 2 clubs, 3 spades.
bool insideSuit(int suit, double u, double v);
// A suit centred at (cx, cy), halfW and halfH the box half-sizes; upsideDown turns it a half turn.
void paintSuit(Surface& image, int suit, double cx, double cy, double halfW, double halfH, Colour colour,
               bool upsideDown = false);

// A pixel sprite: rows of characters, '.' or ' ' is transparent, other characters pick colours.
struct Sprite {
    std::vector<std::string> rows;
    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
};
// Draws the sprite with its top-left at x, y; colourOf maps a character to a colour. upsideDown
// draws it turned a half turn within the same box.
void drawSprite(Surface& image, const Sprite& sprite, int x, int y,
                const std::function<Colour(char)>& colourOf, bool upsideDown = false);
// The sprite painted `scale` times larger at x, y (card pixels, so at scale * x, scale * y), its pixel
// art enlarged smoothly (cardkit::pixelArtEnlarged); scale 1 is drawSprite.
void drawSpriteAt(Surface& image, const Sprite& sprite, int x, int y, const std::function<Colour(char)>& colourOf,
                  bool upsideDown, int scale);
// One-colour sprite: every non-transparent character in colour.
void drawSprite(Surface& image, const Sprite& sprite, int x, int y, Colour colour, bool upsideDown = false);

// The 5 x 7 bold rank glyphs of the small index (10 is 7 wide), indexed by rank 0..12.
const Sprite& rankGlyph(int rank);
// The 7 x 7 suit marks of the small index, 0..3.
const Sprite& smallSuit(int suit);
// The 6 x 8 rank glyphs (10 is 9 wide) and 7 x 8 suit marks of the large index.
const Sprite& largeRankGlyph(int rank);
const Sprite& largeSuit(int suit);

// Rank names for labels: "A", "2", ..., "10", "J", "Q", "K".
const char* rankName(int rank);

}  // namespace cards
