// Free Cell: every card dealt face up into eight columns; four cells hold one card each.
#include "engine/engine.h"
#include "rules/games/games.h"

void freeCellLayout() {
    Table& t = table;
    const int W = t.cardW;
    setCounters(1, 16, 1, 0);
    t.foundationBase = 0;
    t.reserve = {0, 3};
    t.foundation = {4, 7};
    t.tableau = {8, 15};
    setFans(0);
    placeRun(0, 3, 4, 284, 0, -34);
    placeRun(4, 7, 4, 116, 0, -37);
    placeRun(8, 15, W + 14, 282, 0, -39);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAlternate;
    r.emptyTableauRule = -2;
    r.emptyReserveTakesAny = 1;
    r.tapOnEmptyTable = 1;
    r.foundationCardsMovable = 1;
}

void freeCellDeal() {
    static const int counts[] = {7, 7, 7, 7, 6, 6, 6, 6};
    dealCounts(table.tableau.first, table.tableau.last, counts, 0, true);
}

namespace {

constexpr int RunPause = 30, ReturnPause = 10;

bool freePlace(int p) {
    return (isReserve(p) || isTableau(p)) && table.piles[p].count == 0;
}

int emptyCells() {
    int n = 0;
    for (int p = table.reserve.first; p <= table.reserve.last; ++p) n += table.piles[p].count == 0 ? 1 : 0;
    return n;
}

int emptyColumns() {
    int n = 0;
    for (int p = table.tableau.first; p <= table.tableau.last; ++p) n += table.piles[p].count == 0 ? 1 : 0;
    return n;
}

int cardsAbove(int card) {
    return table.piles[table.cards[card].pile].count - 1 - table.cards[card].order;
}

int cardAtOrder(int pile, int order) {
    for (int c = 0; c < table.cardCount; ++c)
        if (table.cards[c].dealt && table.cards[c].pile == pile && table.cards[c].order == order) return c;
    return -1;
}

// One card flies alone from its place (lifted 5 pixels in) to the pile.
void flyOne(int card, int pile) {
    play.selected = card;
    lift(table.cards[card].x + 5, table.cards[card].y + 5);
    flyGroup(pile, true);
}

void clearHighlight() {
    if (play.highlighted >= 0) setHighlight(false);
}

}  // namespace

void freeCellRunMove(int target) {
    const int s = play.selected;
    if (s < 0 || target < 0) return;
    const int pile = table.cards[s].pile;
    int parked[MaxCards];
    int n = 0;
    int previous = -1;
    // 1. The cards above s go one to a free place each, the highest first.
    while (cardsAbove(s) > 0) {
        const int c = cardAtOrder(pile, table.piles[pile].count - 1);
        int place = -1;
        for (int p = previous + 1; p < table.pileCount && place < 0; ++p)
            if (p != target && freePlace(p)) place = p;
        if (c < 0 || place < 0) break;
        flyOne(c, place);
        parked[n++] = c;
        previous = place;
        pause(RunPause);
    }
    // 2, 3. Then s, then the parked cards back onto it.
    if (cardsAbove(s) == 0) {
        flyOne(s, target);
        pause(RunPause);
    }
    for (int i = n - 1; i >= 0; --i) {
        if (table.cards[s].pile == target) flyOne(parked[i], target);
        pause(ReturnPause);
    }
    play.selected = -1;
    play.dragging = false;
    // 4.
    play.recordUndo = true;
    pushSnapshot();
    checkWin();
}

void freeCellTap(bool send, int x, int y) {
    int s = play.selected;
    // 1.
    if (send) {
        clearHighlight();
        play.selected = s;
        if (s < 0 || sendToFoundation(x, y)) return;
        for (int p = table.reserve.first; p <= table.reserve.last; ++p) {
            if (table.piles[p].count != 0) continue;
            play.selected = s;
            lift(x, y);
            makeMove(p, true);
            checkWin();
            return;
        }
        return;
    }
    const int h = play.highlighted;
    // 3. A tap on an empty place.
    if (s < 0) {
        if (h < 0) return;
        const int target = pileAt(x, y);
        if (target < 0 || !isTableau(target) || table.piles[target].count != 0) {
            clearHighlight();
            return;
        }
        clearHighlight();
        const int places = emptyCells() + emptyColumns() - 1;
        const int above = cardsAbove(h);
        int from = h;
        if (places < above) {
            if (places == 0) return;
            from = cardAtOrder(table.cards[h].pile, table.piles[table.cards[h].pile].count - places - 1);
        }
        play.selected = from;
        freeCellRunMove(target);
        return;
    }
    // 2.
    const int pile = table.cards[s].pile;
    if (!isTableau(pile)) {
        clearHighlight();
        play.selected = s;
        if (!isTop(s)) return;
        if (isReserve(pile)) {
            if (!table.cards[s].faceUp)
                turnUp();
            else
                lift(x, y);
        } else if (isFoundation(pile) && table.rules.foundationCardsMovable) {
            lift(x, y);
        }
        return;
    }
    if (h == s) {
        clearHighlight();
        return;
    }
    if (h >= 0) {
        clearHighlight();
        play.selected = h;
        play.targetPile = pile;
        play.movingCount = 1;
        if (defaultTableauTest() && cardsAbove(h) <= emptyCells() + emptyColumns()) {
            freeCellRunMove(pile);
            return;
        }
        play.selected = s;
    }
    if (isTop(s)) {
        lift(x, y);
    } else if (validRunAbove(SuitAlternate, RankDown)) {
        setHighlight(true);
    }
}
