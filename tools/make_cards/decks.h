// SPDX-License-Identifier: GPL-3.0-or-later
// The decks we ship: their looks, their geometry records, and the face sheet and preview they make.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/cardkit/card_files.h"
#include "tools/make_cards/art.h"

namespace cards {

constexpr int kCardW = 31, kCardH = 46;  // upright faces, the size the frame file is made for
// The sizes the art is painted at for sharp drawing, beside the handheld's own.
constexpr int SharpArtSizes[] = {2, 3, 4, 6};

enum class IndexLook { Classic, Large, Tab };
enum class BodyLook { Pips, Jumbo };

struct DeckDesign {
    std::string fileName;
    IndexLook index;
    BodyLook body;
    Colour face, border;
    std::array<Colour, 4> suitColour;  // by suit 0 diamonds, 1 hearts, 2 clubs, 3 spades
    std::array<Colour, 4> courtRobe, courtSecond;
    Colour courtPanel;  // the ground behind the court figures
    int step1, step2;  // the fan steps of the upright card: step1 to the right, step2 down
    int previewRank, previewSuit;
};

const std::vector<DeckDesign>& shippedDecks();

// Geometry records 0..3: 0 and 1 the 45-degree card, 2 and 3 the upright card.
std::array<CardGeometry, 4> deckGeometry(const DeckDesign& design);

// One upright face, black outside the card shape; painted `scale` times larger for sharp drawing.
Surface drawFace(const DeckDesign& design, int rank, int suit, int scale = 1);
// All 52 faces in the 13 x 4 grid with one-pixel gaps (the grid and gaps scale times larger too).
Surface drawFaceSheet(const DeckDesign& design, int scale = 1);

// The whole deck file.
cardkit::DeckFile makeDeck(const DeckDesign& design);

}  // namespace cards
