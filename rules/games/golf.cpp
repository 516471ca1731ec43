// Golf: seven columns of five; one pile is both the foundation and the waste the stock turns onto.
#include "rules/games/games.h"

void golfLayout() {
    Table& t = table;
    setCounters(1, 9, 1, 1);
    t.tableau = {0, 6};
    t.stockPile = 7;
    t.foundation = {8, 8};
    t.waste = {8, 8};
    setFans(0);
    placeRun(0, 6, 5, 287, 0, -46);
    placePile(7, 103, 287);
    placePile(8, 158, 287);
    setFan(8, 8, 2);
    t.rules.wrapStopsAtBase = 0;
}

void golfDeal() {
    dealEven(table.tableau.first, table.tableau.last, 5, 0);
}
