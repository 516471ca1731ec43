// SPDX-License-Identifier: GPL-3.0-or-later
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

int runCards(const core::Game& game, const core::Position& at, int from, int above, int to, int places);
int emptyPlaces(const core::Game& game, const core::Position& at);

// The cards of the run marked at h that go to the column, by the moves' own rule (0 none).
int runCardsHere(int h, int to) {
    core::Game game;
    core::Position at;
    if (!core::load(game, at)) return 0;
    return runCards(game, at, table.cards[h].pile, cardsAbove(h), to, emptyPlaces(game, at));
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
        const int cards = runCardsHere(h, target);
        if (cards == 0) return;
        play.selected = cardAtOrder(table.cards[h].pile, table.piles[table.cards[h].pile].count - cards);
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
        if (runCardsHere(h, pile) == cardsAbove(h) + 1) {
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

// ---- The moves over a position ----
namespace {

using core::Game;
using core::Move;
using core::Position;

bool freeCellFits(const Game& game) {
    for (int p = 0; p < game.pileCount; ++p) {
        const PileClass k = game.pileClass[p];
        if (k == PileClass::Stock || k == PileClass::Waste || k == PileClass::SideFoundation) return false;
    }
    const Rules& r = game.rules;
    return game.tableau.first >= 0 && game.foundation.first >= 0 && game.reserve.first >= 0 &&
           r.emptyTableauRule == -2 && r.tableauSourceRule == 0 && r.emptyReserveTakesAny &&
           r.pickupRule == 0;
}

bool faceUp(const Position& at, int p, int k) {
    return (at.pile(p)[k] & core::FaceUp) != 0;
}

int cardOf(const Position& at, int p, int k) {
    return at.pile(p)[k] & core::CardBits;
}

// The lifted card onto a column whose top is `top` (-1: empty or face down), as the default acceptance has
// it.
bool columnTakes(const Game& game, int card, int top) {
    return top >= 0 && core::suitFits(game, game.rules.tableauSuitRule, card, top) &&
           core::rankFits(game, game.rules.tableauRankRule, card, top);
}

// The cards at the top of the column a tap may mark as one run: each face up, each a rank below the
// one under it in the other colour.
int markableRun(const Game& game, const Position& at, int p) {
    const int n = at.count(p);
    if (n == 0 || !faceUp(at, p, n - 1)) return 0;
    int run = 1;
    for (int k = n - 2; k >= 0; --k) {
        const int upper = cardOf(at, p, k + 1), lower = cardOf(at, p, k);
        if (!core::rankFits(game, RankDown, upper, lower) ||
            !core::suitFits(game, SuitAlternate, upper, lower))
            break;
        ++run;
    }
    return run;
}

}  // namespace

namespace {

// How many cards a marked run moves to column `to` when the card marked has `above` cards over it: they
// travel one to a free place each, the empty column they go to not counted; where the places are fewer,
// onto an empty column goes as much of the run as they carry. 0: none goes.
int emptyPlaces(const Game& game, const Position& at) {
    int places = 0;
    for (int p = game.reserve.first; p <= game.reserve.last; ++p) places += at.count(p) == 0;
    for (int p = game.tableau.first; p <= game.tableau.last; ++p) places += at.count(p) == 0;
    return places;
}

// (places: the empty cells and columns, counted once for the many runs of one position.)
int runCards(const Game& game, const Position& at, int from, int above, int to, int places) {
    const int n = at.count(to);
    if (n == 0) {
        --places;
        if (places < above) return places == 0 ? 0 : places + 1;
        return above + 1;
    }
    const int foot = cardOf(at, from, at.count(from) - 1 - above);
    const int top = faceUp(at, to, n - 1) ? cardOf(at, to, n - 1) : -1;
    return above <= places && columnTakes(game, foot, top) ? above + 1 : 0;
}

int freeCellMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    auto add = [&](int from, int to, int count) {
        if (n < core::MaxMoves)
            out[n++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                        static_cast<std::uint8_t>(count)};
    };
    int cells = 0, columns = 0, emptyCell = -1, emptyColumn = -1;
    int tops[MaxPiles];  // each column's face-up top, -1 none
    for (int p = game.tableau.first; p <= game.tableau.last; ++p) {
        const int count = at.count(p);
        tops[p] = count > 0 && faceUp(at, p, count - 1) ? cardOf(at, p, count - 1) : -1;
    }
    for (int p = game.reserve.first; p <= game.reserve.last; ++p)
        if (at.count(p) == 0) {
            ++cells;
            if (emptyCell < 0) emptyCell = p;
        }
    for (int p = game.tableau.first; p <= game.tableau.last; ++p)
        if (at.count(p) == 0) {
            ++columns;
            if (emptyColumn < 0) emptyColumn = p;
        }
    for (int from = 0; from < game.pileCount; ++from) {
        const int count = at.count(from);
        if (count == 0 || !faceUp(at, from, count - 1)) continue;
        const PileClass kind = game.pileClass[from];
        if (kind == PileClass::Foundation && !game.rules.foundationCardsMovable) continue;
        const int c = cardOf(at, from, count - 1);
        // A card alone: home, onto a column, into the first empty column and the first empty cell.
        if (kind != PileClass::Foundation)
            for (int f = game.foundation.first; f <= game.foundation.last; ++f)
                if (core::foundationTakes(game, at, c, f)) {
                    add(from, f, 1);
                    break;
                }
        for (int p = game.tableau.first; p <= game.tableau.last; ++p)
            if (p != from && columnTakes(game, c, tops[p])) add(from, p, 1);
        if (emptyColumn >= 0 && !(kind == PileClass::Tableau && count == 1)) add(from, emptyColumn, 1);
        if (emptyCell >= 0 && kind != PileClass::Reserve) add(from, emptyCell, 1);
        if (kind != PileClass::Tableau) continue;
        // A marked run: its cards travel one to a free place each, so it takes a free place for every
        // card above its foot (the empty column it goes to not counted).
        const int run = markableRun(game, at, from);
        const int places = cells + columns;
        for (int k = 2; k <= run; ++k) {
            for (int p = game.tableau.first; p <= game.tableau.last; ++p)
                if (p != from && tops[p] >= 0 && runCards(game, at, from, k - 1, p, places) == k)
                    add(from, p, k);
            if (emptyColumn >= 0 && k < count && runCards(game, at, from, k - 1, emptyColumn, places) == k)
                add(from, emptyColumn, k);
        }
    }
    return n;
}

// A card home that no card still out could need to lie on: nothing is lost by taking it home at once.
int freeCellSafeMove(const Game& game, const Position& at, const Move* moves, int count) {
    bool home[MaxCards] = {};
    for (int f = game.foundation.first; f <= game.foundation.last; ++f)
        for (int k = 0; k < at.count(f); ++k) home[cardOf(at, f, k)] = true;
    const Rules& r = game.rules;
    for (int i = 0; i < count; ++i) {
        const Move& m = moves[i];
        if (game.pileClass[m.to] != PileClass::Foundation || game.pileClass[m.from] == PileClass::Foundation)
            continue;
        // Foundations of one suit each, as many as suits: no other card could want the place.
        if (game.suitRule[m.to] != SuitSame || game.foundation.size() != 4) continue;
        const int c = at.top(m.from);
        bool needed = false;
        for (int x = 0; x < game.cardCount && !needed; ++x)
            needed = !home[x] && x != c && core::rankFits(game, r.tableauRankRule, x, c) &&
                     core::suitFits(game, r.tableauSuitRule, x, c);
        if (!needed) return i;
    }
    return -1;
}

bool freeCellApply(const Game& game, Position& at, const Move& move) {
    core::moveGroup(at, game.pileCount, move.from, move.to, move.count);
    if (game.autoplay && core::solved(game, at)) core::playOut(game, at);
    return core::allHome(game, at);
}

}  // namespace

const core::GameRules freeCellCore = {freeCellFits, freeCellMoves, freeCellSafeMove, freeCellApply, false};
