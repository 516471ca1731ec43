// Napoleon's Tomb: four corner foundations from the King around a cross of tableau piles.
#include "rules/games/games.h"

void napoleonsTombLayout() {
    Table& t = table;
    setCounters(2, 19, 0, -1);
    t.foundationBase = 12;
    t.stockPile = 0;
    t.waste = {1, 5};
    t.foundation = {6, 9};
    t.tableau = {10, 18};
    setFans(1);
    placePile(0, 156, 6);
    placeRun(1, 3, 8, 82, 0, -38);
    placeRun(4, 5, 60, 44, 0, -38);
    // The foundations sit at the corners, their cards turned toward the centre.
    struct Place {
        int x, y, style;
    };
    static const Place places[] = {
        {24, 246, 1}, {24, 135, 5},  {135, 135, 1}, {135, 246, 5},                              // 6..9
        {82, 200, 7}, {8, 193, 3},   {82, 119, 7},  {171, 193, 3}, {82, 281, 7}, {45, 193, 3},  // 10..15
        {82, 156, 7}, {134, 193, 3}, {82, 244, 7},                                              // 16..18
    };
    for (int i = 0; i < 13; ++i) {
        placePile(6 + i, places[i].x, places[i].y);
        setStyle(6 + i, places[i].style);
    }
    Rules& r = t.rules;
    r.wrapStopsAtBase = 0;
    r.foundationCardsMovable = 1;
}

void napoleonsTombDeal() {
    // The inner four piles get ten face-down cards each, the outer four one face-up card.
    dealEven(15, 18, 10, 1);
    dealEven(11, 14, 1, 0);
    table.rules.gameCounter = 5;
}
