// SPDX-License-Identifier: GPL-3.0-or-later
// Card art for sharp drawing: the shipped decks' faces, the frame cells and the backs, painted by the
// card tools at a few sizes (cards/sharp/NAME-K.png beside the handheld's files) and made into the
// card sheets' companions at the scale drawn, when first drawn.
#pragma once

#include <string>

#include "graphics/surface.h"

namespace sharpart {

// The sizes the art is painted at; a scale between them takes the nearest larger, scaled down.
constexpr int Sizes[] = {2, 3, 4, 6};
// The size whose art serves the sharp scale (thousandths): the smallest at least as large, else the
// largest.
int sizeFor(int thousandths);
// Where the art of a handheld card file lies: cards/sharp/STEM-K.png beside the program's own file;
// empty for a file elsewhere (a deck the player packed), which is drawn from its own pixels.
std::string artPath(const char* handheldFile, int size);

// The deck just loaded (its path), so that its faces are found; a deck without art of its own is
// scaled up from its pixels, its frames too so that the two always fit.
void deckLoaded(const char* deckPath);

// Before a drawing reads them: the companion of cardDeck's sheet of the style (3 or 7), of the frame
// image's row of the style (1, 3, 5 or 7), of back n's cell in backSheets[style] (3 or 7), or of every back in it, at the present sharp
// scale. Nothing when sharp drawing is off, at scale 1 (the handheld's own pixels), or without art.
void faces(int style);
void frames(int style);
void back(int style, int n);
void backs(int style);
// The table's marks (the rank tokens of empty foundations, the stock's arrows), given their sheets: of
// the tokens only the token and the mask at those handheld places (as laid out unflipped) are made.
void rankTokens(Surface& sheet, int tokenX, int tokenY, int maskX, int maskY);
void stockArrows(Surface& sheet);

// At a new scale, or sharp drawing off: every art companion goes, to be made again when next drawn.
void forget();

}  // namespace sharpart
