// Osmosis: four reserves of four; foundations take any card of a suit once its rank lies in the row above.
#include "rules/games/games.h"

void osmosisLayout() {
    Table& t = table;
    setCounters(1, 10, 1, -1);
    t.baseFromFirstCard = 1;
    t.stockPile = 0;
    t.waste = {1, 1};
    t.foundation = {2, 5};
    t.reserve = {6, 9};
    setFans(0);
    placePile(0, 107, 4);
    placePile(1, 159, 4);
    placeRun(2, 5, 3, 176, 52, 0);
    placeRun(6, 9, 3, 286, 52, 0);
    setFan(2, 9, 2);
    setPileRules(2, 5, RankAny, SuitAny);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.foundationRankRule = RankKeep;
    r.foundationSuitRule = SuitKeep;
    r.foundationCardsMovable = 1;
}

void osmosisDeal() {
    dealEven(table.reserve.first, table.reserve.last, 4, 2);
}
