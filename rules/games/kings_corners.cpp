// Kings Corners: sixteen places filled from the stock; matching sets are cleared off the table.
#include "rules/games/games.h"

void kingsCornersLayout() {
    Table& t = table;
    setCounters(1, 19, 0, 3);
    t.stockPile = 0;
    t.waste = {1, 1};
    t.tableau = {2, 17};
    t.foundation = {18, 18};
    setFans(1);
    placePile(0, 4, 44);
    placePile(1, 4, 8);
    placeRun(2, 5, 4, 140, 0, 46);
    placeRun(6, 9, 55, 140, 0, 46);
    placeRun(10, 13, 106, 140, 0, 46);
    placeRun(14, 17, 157, 140, 0, 46);
    // Cleared cards go off the table.
    placePile(18, 400, 0);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -2;
    r.wrapStopsAtBase = 0;
    r.tableauSourceRule = 1;
    r.tapOnEmptyTable = 1;
}

void kingsCornersDeal() {
    table.rules.gameByte = 0;
}
