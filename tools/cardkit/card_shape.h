// SPDX-License-Identifier: GPL-3.0-or-later
// The card shape every deck, frame cell and back shares, and the sheets the game builds from a deck.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/surface.h"
#include "graphics/tilt.h"
#include "tools/cardkit/card_files.h"

namespace cardkit {

// Pixels cut from both ends of the first and last rows: a two-pixel rounded corner.
constexpr std::array<int, 2> kCornerCut = {2, 1};

// True when (x, y) of a w x h upright or quarter-turned card lies on the card.
bool insideCard(int x, int y, int w, int h);
// True on the card's one-pixel border: on the card with a 4-neighbour off it.
bool onCardBorder(int x, int y, int w, int h);
// The same card painted `scale` times larger (scale 1 is the card above): a w x h card, w and h
// already scale times the card's, rounded at its corners with a radius of 2.5 card pixels.
bool insideCardAt(int x, int y, int w, int h, int scale);
// Its border, scale / 2 pixels thick (at least one): on the card and that near its edge.
bool onCardBorderAt(int x, int y, int w, int h, int scale);
// The card shape grown by `by` pixels on every side, its corners rounded further by as much.
bool insideGrownCardAt(int x, int y, int w, int h, int scale, int by);
// Makes every pixel of the w x h block at x, y outside the card shape black, so that the game's
// OR-drawing leaves the table visible in the cut corners.
void blackenCorners(Surface& sheet, int x, int y, int w, int h);
// The same for a card painted scale times larger (w and h its own size).
void blackenCornersAt(Surface& sheet, int x, int y, int w, int h, int scale);

// The faces sheet grid: 13 rank columns by 4 suit rows with one-pixel gaps.
constexpr int kRanks = 13, kSuits = 4;
inline int cellX(int rank, int w) { return rank * (w + 1); }
inline int cellY(int suit, int h) { return suit * (h + 1); }

constexpr int kTiltCanvas = 100;  // the square canvas a card is turned on; centre (50, 50)
constexpr int kTiltDegrees = 45;

// Every pixel of the tilting canvas a turned srcW x srcH card covers, sampled as the game samples it.
std::vector<Sample> recordTilt(int srcW, int srcH);
// The game's bilinear blend of the recorded samples from src into canvas.
void replayTilt(const std::vector<Sample>& samples, const Surface& src, Surface& canvas);

// The card sheets of styles 1, 3, 5 and 7 and all eight geometry records, built from a deck's face
// image and the frame image exactly as the game builds them when it loads a deck.
struct GameSheets {
    std::array<CardGeometry, 8> geometry{};
    std::array<Surface, 8> sheets;
};
GameSheets buildGameSheets(const Surface& faces, const std::array<CardGeometry, 4>& records,
                           const Surface& frameImage, int framePitch);

}  // namespace cardkit
