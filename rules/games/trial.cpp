// SPDX-License-Identifier: GPL-3.0-or-later
// Trial: two decks, twelve single-card columns in two blocks beside eight foundations.
#include "rules/games/games.h"

void trialLayout() {
    Table& t = table;
    const int W = t.cardW;
    setCounters(2, 22, 1, 1);
    t.foundationBase = 0;
    t.afterMoveRule = 1;
    t.foundation = {0, 7};
    t.tableau = {8, 19};
    t.stockPile = 20;
    t.waste = {21, 21};
    setFans(0);
    placeRun(0, 7, 3, 281, 0, -39);
    placeRun(8, 13, W + 11, 203, 0, -39);
    placeRun(14, 19, 131, 203, 0, -39);
    placePile(20, 81, 282);
    placePile(21, 131, 282);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -2;
    r.foundationCardsMovable = 1;
}

void trialDeal() {
    dealEven(table.tableau.first, table.tableau.last, 1, 0);
}

// The left block of columns pushes the whole right block.
void trialPush(int target, int source) {
    static const PushPair pairs[] = {{8, 14}, {9, 15}, {10, 16}, {11, 17}, {12, 18}, {13, 19}};
    static const PushSet sets[] = {{pairs, 6, {14, 19, -1, -1}}};
    pushAfterMove(sets, 1, target, source);
}

// Pushing moves piles on the screen and changes no card's pile, order or face: over a position the
// game moves by the generic rules, two decks with a foundation a suit in each.
const core::GameRules& trialCore = core::genericTwoDeckRules;
