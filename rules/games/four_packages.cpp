// Four Packages: ten foundations, each starting one rank above the tableau card beside it.
#include "rules/games/games.h"

void fourPackagesLayout() {
    Table& t = table;
    setCounters(2, 22, 0, 3);
    t.stockPile = 0;
    t.waste = {1, 1};
    t.tableau = {2, 11};
    t.foundation = {12, 21};
    setFans(1);
    placePile(0, 155, 164);
    placePile(1, 155, 126);
    placeRun(2, 11, 3, 289, 0, -32);
    placeRun(12, 21, 59, 289, 0, -32);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -4;
    r.wrapStopsAtBase = 0;
    r.tableauSourceRule = 1;
}

void fourPackagesDeal() {
    Table& t = table;
    dealEven(t.tableau.first, t.tableau.last, 1, 0);
    restToStock();
    for (int i = 0; i < t.foundation.size(); ++i) {
        const int card = topCard(t.tableau.first + i);
        t.piles[t.foundation.first + i].baseRank = (t.cards[card].rank + 1) % 13;
    }
}
