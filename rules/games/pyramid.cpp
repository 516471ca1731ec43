// Pyramid: a pyramid of 28 cards in one tableau pile, pairs making thirteen are removed.
#include "rules/games/games.h"

void pyramidLayout() {
    Table& t = table;
    setCounters(1, 5, 0, 3);
    t.stockPile = 0;
    t.waste = {1, 2};
    t.tableau = {3, 3};
    t.foundation = {4, 4};
    setFans(1);
    placePile(0, 3, 48);
    placeRun(1, 2, 56, 48, 0, -38);
    placePile(3, 3, 172);
    // Removed pairs go off the table.
    placePile(4, 3, 785);
    t.rules.wrapStopsAtBase = 0;
}

void pyramidDeal() {
    dealPyramid(table.tableau.first);
}
