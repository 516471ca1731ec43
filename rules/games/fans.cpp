// Fans: twelve fans of four, no stock; the table's Deal button gathers and deals them again.
#include "rules/games/games.h"

void fansLayout() {
    Table& t = table;
    const int H = t.cardH;
    const int AH = t.areaH;
    setCounters(1, 16, 1, 0);
    t.dealButtonLimit = -2;
    t.foundationBase = 0;
    t.tableau = {0, 11};
    t.foundation = {12, 15};
    setFans(0);
    // The fans hang from the bottom edge so that they open upward into the free room.
    placeRun(0, 3, 3, AH - H - 3, 0, -79);
    placeRun(4, 7, 52, AH - H - 3, 0, -79);
    placeRun(8, 11, 101, AH - H - 3, 0, -79);
    placeRun(12, 15, 157, 187, 0, -46);
    setFan(0, 11, 2);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.foundationCardsMovable = 1;
    // The preview picture has no button; the running game's stays as it is.
    if (!t.previewMode && layoutHooks.showDealButton)
        layoutHooks.showDealButton(fansDealButtonX, fansDealButtonY);
}

void fansDeal() {
    placeRank(table.foundation.first, table.foundation.last, Ace, false);
    dealEven(table.tableau.first, table.tableau.last, 4, 0);
}
