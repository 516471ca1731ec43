// SPDX-License-Identifier: GPL-3.0-or-later
// Duke: four reserve fans of three feed four single-card columns.
#include "rules/games/games.h"

void dukeLayout() {
    Table& t = table;
    setCounters(1, 14, 1, 3);
    t.foundationBase = 0;
    t.afterMoveRule = 1;
    t.stockPile = 0;
    t.waste = {1, 1};
    t.foundation = {2, 5};
    t.reserve = {6, 9};
    t.tableau = {10, 13};
    setFans(0);
    placePile(0, 13, 285);
    placePile(1, 13, 250);
    placeRun(2, 5, 12, 170, 0, -41);
    placeRun(6, 9, 77, 285, 0, -79);
    placeRun(10, 13, 145, 285, 0, -79);
    setFan(6, 13, 2);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAlternate;
    r.emptyTableauRule = -6;
    r.pickupRule = 1;
    r.foundationCardsMovable = 1;
}

void dukeDeal() {
    dealEven(table.reserve.first, table.reserve.last, 3, 0);
    dealEven(table.tableau.first, table.tableau.last, 1, 0);
}

// Each column pushes the columns after it, together with the reserves beside them.
void dukePush(int target, int source) {
    static const PushPair pairs[] = {{10, 11}, {11, 12}, {12, 13}};
    static const PushSet sets[] = {
        {&pairs[0], 1, {11, 13, 7, 9}},
        {&pairs[1], 1, {12, 13, 8, 9}},
        {&pairs[2], 1, {13, 13, 9, 9}},
    };
    pushAfterMove(sets, 3, target, source);
}

// Pushing moves piles on the screen and changes no card's pile, order or face: over a position the
// game moves by the generic rules alone.
const core::GameRules& dukeCore = core::genericRules;
