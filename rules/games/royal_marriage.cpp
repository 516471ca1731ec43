// Royal Marriage: the Queen of hearts at the head of the line, her King at the very bottom of the stock.
#include "rules/games/games.h"

void royalMarriageLayout() {
    Table& t = table;
    setCounters(1, 32, 0, 1);
    t.stockPile = 0;
    t.tableau = {1, 30};
    t.foundation = {31, 31};
    setFans(1);
    placePile(0, 8, 288);
    placeRun(1, 10, 65, 288, 0, -32);
    placeRun(11, 20, 113, 288, 0, -32);
    placeRun(21, 30, 161, 288, 0, -32);
    // Removed cards go off the table.
    placePile(31, 500, 500);
    Rules& r = t.rules;
    r.dealTarget = 1;
    r.stockTapMode = 2;
    r.wrapStopsAtBase = 0;
}

void royalMarriageDeal() {
    Table& t = table;
    constexpr int queenOfSuit1 = 24;
    constexpr int kingOfSuit1 = 25;
    placeAlone(queenOfSuit1, t.tableau.first);
    restToStock();
    int bottom = -1;
    for (int c = 0; c < t.cardCount && bottom < 0; ++c)
        if (t.cards[c].dealt && t.cards[c].pile == t.stockPile && t.cards[c].order == 0) bottom = c;
    // The King is the last card the stock gives.
    if (bottom >= 0) swapPlaces(bottom, kingOfSuit1);
}
