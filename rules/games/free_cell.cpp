// Free Cell: every card dealt face up into eight columns; four cells hold one card each.
#include "rules/games/games.h"

void freeCellLayout() {
    Table& t = table;
    const int W = t.cardW;
    setCounters(1, 16, 1, 0);
    t.foundationBase = 0;
    t.reserve = {0, 3};
    t.foundation = {4, 7};
    t.tableau = {8, 15};
    setFans(0);
    placeRun(0, 3, 4, 284, 0, -34);
    placeRun(4, 7, 4, 116, 0, -37);
    placeRun(8, 15, W + 14, 282, 0, -39);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAlternate;
    r.emptyTableauRule = -2;
    r.emptyReserveTakesAny = 1;
    r.tapOnEmptyTable = 1;
    r.foundationCardsMovable = 1;
}

void freeCellDeal() {
    static const int counts[] = {7, 7, 7, 7, 6, 6, 6, 6};
    dealCounts(table.tableau.first, table.tableau.last, counts, 0, true);
}
