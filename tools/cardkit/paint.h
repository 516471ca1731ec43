// SPDX-License-Identifier: GPL-3.0-or-later
// The card art's own painting on the game's Surface: colours mixed in floating point, coverage, and
// whole pictures cut, copied and enlarged.
#pragma once

#include "graphics/surface.h"

namespace cardkit {

// Linear mix: a at weight 0, b at weight 1 (weight clamped to 0..1), each channel rounded.
Colour mix(Colour a, Colour b, double weight);
// Scales each channel by factor (clamped to 0..255): below 1 darkens, above 1 lightens toward white.
Colour shade(Colour c, double factor);
// Paints c over the pixel with the given coverage (0..1); outside the picture nothing happens.
void blend(Surface& s, int x, int y, Colour c, double coverage);

// A new w x h picture in one colour.
Surface filled(int w, int h, Colour c = Black);
// The w x h block at x, y as a picture of its own; what lies outside the source is black.
Surface cropped(const Surface& s, int x, int y, int w, int h);
// A picture of its own with the same pixels.
Surface copied(const Surface& s);
// Nearest-neighbour enlargement by a whole factor.
Surface enlarged(const Surface& s, int factor);
// Enlargement of pixel art by 2, 3, 4 or 6 (the Scale2x and Scale3x rules, one after the other):
// each pixel's block takes a neighbour's colour where two edges meet on a diagonal, so that slopes
// and curves stay smooth and no colour is made that the picture did not have. Other factors are
// enlarged nearest neighbour. Outside the picture counts as `outside`.
Surface pixelArtEnlarged(const Surface& s, int factor, Colour outside);
// The picture turned a quarter or a half as the game turns its sheets (Surface::rotate).
Surface turned(const Surface& s, Turn turn);

}  // namespace cardkit
