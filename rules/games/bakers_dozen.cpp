// SPDX-License-Identifier: GPL-3.0-or-later
// Baker's Dozen: thirteen columns of four, every King moved to the bottom of its column.
#include "rules/games/games.h"

void bakersDozenLayout() {
    Table& t = table;
    setCounters(1, 17, 2, 0);
    t.foundationBase = 0;
    t.afterMoveRule = 1;
    t.foundation = {0, 3};
    t.tableau = {4, 16};
    setFans(0);
    placeRun(0, 3, 4, 4, 52, 0);
    placeRun(4, 10, 2, 277, 0, -38);
    placeRun(11, 16, 106, 258, 0, -38);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAny;
    r.foundationCardsMovable = 1;
}

// A King above another card would bury it for good, so each such King changes places with a
// bottom card that is not a King.
static void kingsToTheBottom() {
    Table& t = table;
    for (int king = 0; king < t.cardCount; ++king) {
        const Card& k = t.cards[king];
        if (k.rank != King || !k.dealt || k.order == 0) continue;
        for (int c = 0; c < t.cardCount; ++c) {
            const Card& b = t.cards[c];
            if (b.rank == King || !b.dealt || b.pile < 0 || b.order != 0) continue;
            swapPlaces(king, c);
            break;
        }
    }
}

void bakersDozenDeal() {
    dealEven(table.tableau.first, table.tableau.last, 4, 0);
    kingsToTheBottom();
}

// The left columns push the right block of six.
void bakersDozenPush(int target, int source) {
    static const PushPair pairs[] = {{4, 11}, {5, 12}, {6, 13}, {7, 14}, {8, 15}, {9, 16}, {10, 16}};
    static const PushSet sets[] = {{pairs, 7, {11, 16, -1, -1}}};
    pushAfterMove(sets, 1, target, source);
}

// Pushing moves piles on the screen and changes no card's pile, order or face: over a position the
// game moves by the generic rules alone.
const core::GameRules& bakersDozenCore = core::genericRules;
