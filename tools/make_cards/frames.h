// SPDX-License-Identifier: GPL-3.0-or-later
// The frame file for 31 x 46 cards: card outlines, card masks and empty places for styles 0 to 7.
#pragma once

#include <array>

#include "tools/cardkit/card_files.h"
#include "tools/cardkit/paint.h"

namespace cards {

// The cell sizes of rows 0..7 follow these geometry records: 0..3 as given, 4..7 turned a quarter.
Surface drawFrameImage(const std::array<CardGeometry, 4>& records, int& pitch);
// The frame image painted `scale` times larger, every cell at scale times its place: the upright
// rows drawn at that size, the 45-degree rows enlarged.
Surface drawFrameImageAt(const std::array<CardGeometry, 4>& records, int scale);
// Where row `row` of the frame image painted `scale` times larger lies: its first pixel row and its
// height (its cells' tallest, the foundation's).
struct FrameRow {
    int top, height;
};
FrameRow frameRowAt(const std::array<CardGeometry, 4>& records, int scale, int row);
cardkit::FrameFile makeFrames(const std::array<CardGeometry, 4>& records);

}  // namespace cards
