// SPDX-License-Identifier: GPL-3.0-or-later
// Chinese: Klondike-like columns dealt with three all-face-up piles and four partly hidden ones.
#include <cstring>

#include "rules/games/games.h"

void chineseLayout() {
    Table& t = table;
    const int W = t.cardW;
    setCounters(1, 13, 2, -1);
    t.foundationBase = 0;
    t.stockPile = 0;
    t.foundation = {1, 4};
    t.waste = {5, 5};
    t.tableau = {6, 12};
    setFans(0);
    placePile(0, 3, 274);
    placeRun(1, 4, 5, 145, 0, -43);
    placePile(5, 3, 239);
    placeRun(6, 12, W + 17, 274, 0, -43);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAlternate;
    r.emptyTableauRule = -1;
    r.pickupRule = 2;
    r.foundationCardsMovable = 1;
}

void chineseDeal() {
    static const char* const patterns[] = {"FFFFFFF", "FFFFFFF", "FFFFFFF", "SSSFFFF",
                                           "SSSSFFF", "SSSSSFF", "SSSSSSF"};
    const int first = table.tableau.first;
    for (int i = 0; i < 7; ++i) std::strcpy(dealPattern[first + i], patterns[i]);
    dealPatterns(first, table.tableau.last, true);
}

// ---- The moves over a position ----
namespace {

using core::Game;

// The stock turns onto one waste without end, and a face-up card lifts the cards on it. The rest is the
// engine's own rules; a column that outgrows the play area is panned into reach before a tap.
bool chineseFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && game.waste.size() == 1 && !game.foundation.has(game.waste.first) &&
           game.reserve.first < 0 && game.sideFoundation.first < 0 && game.foundation.first >= 0 &&
           game.tableau.first >= 0 && r.dealTarget == 0 && r.stockTapMode == 0 && r.pickupRule == 2;
}

}  // namespace

// (The engine's rules' own functions: constant-initialised before any table is dealt.)
const core::GameRules chineseCore = {chineseFits, core::genericRules.moves, core::genericRules.safeMove,
                                     core::genericRules.apply};
