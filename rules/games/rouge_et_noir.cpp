// Rouge et Noir: four foundations up in one colour from the Ace, four down in alternate colours from the
// King.
#include "rules/games/games.h"

void rougeEtNoirLayout() {
    Table& t = table;
    setCounters(2, 19, 1, 1);
    t.foundationBase = 0;
    t.stockPile = 0;
    t.foundation = {1, 8};
    t.tableau = {9, 18};
    setFans(0);
    placePile(0, 3, 288);
    placeRun(1, 2, 5, 245, 0, -35);
    placeRun(3, 4, 5, 175, 0, -35);
    placeRun(5, 6, 5, 105, 0, -35);
    placeRun(7, 8, 5, 35, 0, -35);
    placeRun(9, 18, 55, 288, 0, -32);
    // Each foundation keeps its own rule, start rank and emblem colour (2 red, 1 black).
    struct Home {
        byte rankRule, suitRule;
        int baseRank, emblem;
    };
    static const Home homes[] = {
        {RankUp, SuitSameColour, 0, 2},   {RankUp, SuitSameColour, 0, 2},   {RankUp, SuitSameColour, 0, 1},
        {RankUp, SuitSameColour, 0, 1},   {RankDown, SuitAlternate, 12, 2}, {RankDown, SuitAlternate, 12, 2},
        {RankDown, SuitAlternate, 12, 1}, {RankDown, SuitAlternate, 12, 1},
    };
    for (int i = 0; i < 8; ++i) {
        Pile& p = t.piles[1 + i];
        p.rankRule = homes[i].rankRule;
        p.suitRule = homes[i].suitRule;
        p.baseRank = homes[i].baseRank;
        p.emblemColour = homes[i].emblem;
    }
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAlternate;
    r.foundationRankRule = RankKeep;
    r.foundationSuitRule = SuitKeep;
    r.emptyTableauRule = -1;
    r.dealTarget = 1;
    r.pickupRule = 1;
}

void rougeEtNoirDeal() {
    // The last column starts empty.
    static const int counts[] = {8, 7, 6, 5, 4, 3, 2, 1, 1};
    dealCounts(table.tableau.first, table.tableau.last - 1, counts, 2, true);
}
