// Spider: two decks, ten columns; each stock tap deals one card onto every column.
#include "rules/games/games.h"

void spiderLayout() {
    Table& t = table;
    setCounters(2, 12, 1, 1);
    t.foundationBase = 12;
    t.afterMoveRule = 1;
    t.stockPile = 0;
    t.foundation = {1, 1};
    t.tableau = {2, 11};
    setFans(0);
    placePile(0, 160, 286);
    placePile(1, 160, 4);
    placeRun(2, 11, 1, 288, 0, -32);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -2;
    r.dealTarget = 1;
    r.pickupRule = 1;
    r.wrapStopsAtBase = 0;
}

void spiderDeal() {
    static const int counts[] = {6, 6, 6, 6, 5, 5, 5, 5, 5, 5};
    dealCounts(table.tableau.first, table.tableau.last, counts, 2, true);
}
