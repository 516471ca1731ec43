// Women's Kingdom: the first card starts the foundations, but never a Queen; a 32-card reserve.
#include "rules/games/games.h"

#include <initializer_list>

void womensKingdomLayout() {
    Table& t = table;
    setCounters(2, 18, 0, 2);
    t.stockPile = 0;
    t.waste = {1, 1};
    t.foundation = {2, 9};
    t.reserve = {10, 10};
    t.tableau = {11, 17};
    setFans(1);
    placePile(0, 159, 44);
    placePile(1, 159, 7);
    placeRun(2, 3, 66, 249, 52, 0);
    placeRun(4, 7, 5, 205, 0, -39);
    placeRun(8, 9, 66, 29, 52, 0);
    placePile(10, 58, 205);
    placeRun(11, 13, 58, 166, 0, -39);
    placeRun(14, 17, 110, 205, 0, -39);
    for (int p : {2, 3, 8, 9}) setStyle(p, 3);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -7;
    r.foundationCardsMovable = 1;
}

// Cut one card from the top to the bottom of the shuffled deck.
static void cutOne() {
    Table& t = table;
    for (int c = 0; c < t.cardCount; ++c)
        t.cards[c].order = t.cards[c].order == 0 ? t.cardCount - 1 : t.cards[c].order - 1;
    sortCards(false);
}

void womensKingdomDeal() {
    Table& t = table;
    // The deck holds eight Queens among 104 cards, so the cutting always stops.
    while (t.cards[t.cardList[0].index].rank == Queen) cutOne();
    baseCardToFoundation();
    dealEven(t.reserve.first, t.reserve.last, 32, 0);
    dealEven(t.tableau.first, t.tableau.last, 1, 0);
}
