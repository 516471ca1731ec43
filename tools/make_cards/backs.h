// SPDX-License-Identifier: GPL-3.0-or-later
// The 70 card backs of "backs.dat": ten patterns by seven colourings, 7 x 10 cells of 32 x 47.
#pragma once

#include "tools/cardkit/paint.h"

namespace cards {

constexpr int kBackColumns = 7, kBackRows = 10, kBackCellW = 32, kBackCellH = 47;

// Back n (0..69): pattern n / 7, colouring n % 7; 31 x 46, black outside the card shape.
Surface drawBack(int n, int scale = 1);
// All 70 in their grid, 224 x 470; the cell gaps are white.
Surface drawBackSheet(int scale = 1);

}  // namespace cards
