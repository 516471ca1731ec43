// SPDX-License-Identifier: GPL-3.0-or-later
// Threes: two decks, the eight Threes start the foundations; eight single-card columns.
#include "rules/games/games.h"

void threesLayout() {
    Table& t = table;
    const int W = t.cardW;
    const int AW = t.areaW;
    setCounters(2, 18, 1, 1);
    t.foundationBase = 2;
    t.afterMoveRule = 1;
    t.foundation = {0, 7};
    t.tableau = {8, 15};
    t.stockPile = 16;
    t.waste = {17, 17};
    setFans(0);
    placeRun(0, 7, 3, 277, 0, -38);
    placeRun(8, 15, W + 8, 277, 0, -38);
    placePile(16, AW - W - 5, 277);
    placePile(17, AW - W - 5, 239);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -2;
    r.pickupRule = 1;
    r.foundationCardsMovable = 1;
}

void threesDeal() {
    placeRank(table.foundation.first, table.foundation.last, Three, false);
    dealEven(table.tableau.first, table.tableau.last, 1, 0);
}

// The first two columns reach the stock and the waste.
void threesPush(int target, int source) {
    static const PushPair pairs[] = {{8, 16}, {9, 17}};
    static const PushSet sets[] = {{pairs, 2, {16, 17, -1, -1}}};
    pushAfterMove(sets, 1, target, source);
}

// Pushing moves piles on the screen and changes no card's pile, order or face: over a position the
// game moves by the generic rules, two decks with a foundation a suit in each.
const core::GameRules& threesCore = core::genericTwoDeckRules;
