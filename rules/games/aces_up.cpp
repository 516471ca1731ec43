// Aces Up: four columns; a card goes off the table when a higher card of its suit lies on another column.
#include "rules/games/games.h"

void acesUpLayout() {
    Table& t = table;
    setCounters(1, 6, 2, 1);
    t.stockPile = 0;
    t.foundation = {1, 1};
    t.tableau = {2, 5};
    setFans(0);
    placePile(0, 4, 277);
    // Discarded cards go off the table.
    placePile(1, 500, 500);
    placeRun(2, 5, 4, 172, 0, -38);
    setPileRules(1, 5, RankAny, SuitSame);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauRankRule = RankKeep;
    r.foundationRankRule = RankKeep;
    r.emptyTableauRule = -2;
    r.dealTarget = 1;
    r.wrapStopsAtBase = 0;
}

void acesUpDeal() {
    dealEven(table.tableau.first, table.tableau.last, 1, 0);
}
