// SPDX-License-Identifier: GPL-3.0-or-later
// Yukon: every card on the table, any face-up card moves with what lies on it.
#include <cstring>

#include "rules/games/games.h"

// Sets up four foundation piles and seven tableau piles, then deals from one pattern per tableau
// pile. The layout must run first, because the deal reads the tableau range it sets.
void yukonLayout() {
    Table& t = table;
    setCounters(1, 11, 1, 0);
    t.foundationBase = 0;
    t.foundation = {0, 3};
    t.tableau = {4, 10};
    setFans(0);
    placeRun(0, 3, 5, 190, 0, -43);
    placeRun(4, 10, 59, 276, 0, -43);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAlternate;
    r.emptyTableauRule = -1;
    r.pickupRule = 2;
    r.foundationCardsMovable = 1;
}

void yukonDeal() {
    static const char* const patterns[] = {"F",         "SFFFFF",     "SSFFFFF",    "SSSFFFFF",
                                           "SSSSFFFFF", "SSSSSFFFFF", "SSSSSSFFFFF"};
    const int first = table.tableau.first;
    // The patterns hold 1, 6, 7, 8, 9, 10 and 11 cards, 52 in all.
    for (int i = 0; i < 7; ++i) std::strcpy(dealPattern[first + i], patterns[i]);
    dealPatterns(first, table.tableau.last, true);
}

// ---- The moves over a position ----
namespace {

using core::Game;

// No stock: every card is on the table, and a face-up card lifts the cards on it. The rest is the
// engine's own rules; a column that outgrows the play area is panned into reach before a tap.
bool yukonFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile < 0 && game.waste.first < 0 && game.reserve.first < 0 &&
           game.sideFoundation.first < 0 && game.foundation.first >= 0 && game.tableau.first >= 0 &&
           r.pickupRule == 2;
}

}  // namespace

// (The engine's rules' own functions: constant-initialised before any table is dealt.)
const core::GameRules yukonCore = {yukonFits, core::genericRules.moves, core::genericRules.safeMove,
                                   core::genericRules.apply};
