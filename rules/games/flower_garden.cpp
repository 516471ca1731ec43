// Flower Garden: six beds of six and a bouquet of sixteen, every card visible.
#include "rules/games/games.h"

void flowerGardenLayout() {
    Table& t = table;
    setCounters(1, 11, 2, 0);
    t.foundationBase = 0;
    t.foundation = {0, 3};
    t.reserve = {4, 4};
    t.tableau = {5, 10};
    setFans(0);
    placeRun(0, 3, 5, 145, 0, -43);
    placePile(4, 3, 274);
    placeRun(5, 10, 64, 231, 0, -43);
    setFan(4, 4, 4);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAny;
    r.emptyTableauRule = -2;
    r.foundationCardsMovable = 1;
}

void flowerGardenDeal() {
    dealEven(table.tableau.first, table.tableau.last, 6, 0);
    dealEven(table.reserve.first, table.reserve.last, 16, 0);
}
