// SPDX-License-Identifier: GPL-3.0-or-later
// Kings Corners: sixteen places filled from the stock; matching sets are cleared off the table.
#include "engine/engine.h"
#include "rules/core/core.h"
#include "rules/games/games.h"

void kingsCornersLayout() {
    Table& t = table;
    setCounters(1, 19, 0, 3);
    t.stockPile = 0;
    t.waste = {1, 1};
    t.tableau = {2, 17};
    t.foundation = {18, 18};
    setFans(1);
    placePile(0, 4, 44);
    placePile(1, 4, 8);
    placeRun(2, 5, 4, 140, 0, 46);
    placeRun(6, 9, 55, 140, 0, 46);
    placeRun(10, 13, 106, 140, 0, 46);
    placeRun(14, 17, 157, 140, 0, 46);
    // Cleared cards go off the table.
    placePile(18, 400, 0);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -2;
    r.wrapStopsAtBase = 0;
    r.tableauSourceRule = 1;
    r.tapOnEmptyTable = 1;
}

void kingsCornersDeal() {
    table.rules.gameByte = 0;
}

namespace {

constexpr byte Placing = 0, Removing = 1;
constexpr int Jack = 10, Ten = 9;

bool gridPile(int p) {
    return p >= 0 && isTableau(p);
}

// A Ten goes alone; two cards below the Jack go together where they make ten.
bool goesAlone(int rank) {
    return rank == Ten;
}
bool pairsOff(int a, int b) {
    return a < Jack && b < Jack && a + b == 8;
}
bool removalAmong(const int* ranks, int n) {
    for (int i = 0; i < n; ++i) {
        if (goesAlone(ranks[i])) return true;
        for (int j = i + 1; j < n; ++j)
            if (pairsOff(ranks[i], ranks[j])) return true;
    }
    return false;
}

// Court cards have fixed homes: Kings the corners, Queens the middle of the sides, Jacks the rest of
// the edge; any other card takes any empty place.
bool placeTakes(int rank, int t) {
    auto oneOf = [t](int a, int b, int c, int d) { return t == a || t == b || t == c || t == d; };
    switch (rank) {
        case King:
            return oneOf(2, 5, 14, 17);
        case Queen:
            return oneOf(6, 9, 10, 13);
        case Jack:
            return oneOf(3, 4, 15, 16);
        default:
            return true;
    }
}

// The turn from placing to removing and back, over the table or a position: the grid full, or
// nothing left to place, starts the removals; when none is left the next card is turned.
template <class Grid>
bool phaseStep(Grid& g) {
    byte& phase = g.phase();
    if (phase == Placing) {
        if (g.full() || (g.stockEmpty() && g.wasteEmpty())) {
            phase = Removing;
            return true;
        }
        return false;
    }
    if (g.full() || g.removalLeft()) return false;
    phase = Placing;
    g.turnNext();
    return true;
}

struct TableGrid {
    byte& phase() { return table.rules.gameByte; }
    bool full() const {
        for (int p = table.tableau.first; p <= table.tableau.last; ++p)
            if (table.piles[p].count == 0) return false;
        return true;
    }
    bool stockEmpty() const { return table.stockPile < 0 || table.piles[table.stockPile].count == 0; }
    bool wasteEmpty() const { return table.waste.first < 0 || topCard(table.waste.first) < 0; }
    bool removalLeft() const {
        int ranks[MaxPiles];
        int n = 0;
        for (int p = table.tableau.first; p <= table.tableau.last; ++p)
            if (topCard(p) >= 0) ranks[n++] = table.cards[topCard(p)].rank;
        return removalAmong(ranks, n);
    }
    void turnNext() { dealStock(table.rules.stockTapMode); }
};

struct CoreGrid {
    const core::Game& game;
    core::Position& at;
    byte& phase() { return at.gameByte; }
    bool full() const {
        for (int p = game.tableau.first; p <= game.tableau.last; ++p)
            if (at.count(p) == 0) return false;
        return true;
    }
    bool stockEmpty() const { return at.count(game.stockPile) == 0; }
    bool wasteEmpty() const { return at.count(game.waste.first) == 0; }
    bool removalLeft() const {
        int ranks[MaxPiles];
        int n = 0;
        for (int p = game.tableau.first; p <= game.tableau.last; ++p)
            if (at.top(p) >= 0) ranks[n++] = game.rank[at.top(p)];
        return removalAmong(ranks, n);
    }
    void turnNext() { core::dealStock(game, at, game.rules.stockTapMode); }
};

int wasteTop() {
    return table.waste.first >= 0 ? topCard(table.waste.first) : -1;
}

}  // namespace

int kingsCornersAccept() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0 || t == table.cards[s].pile) return -1;
    if (!gridPile(t) || table.piles[t].count != 0) return -1;
    return placeTakes(table.cards[s].rank, t) ? t : -1;
}

bool kingsCornersPhaseCheck() {
    TableGrid grid;
    return phaseStep(grid);
}

void kingsCornersAfterMove(int, int) {
    kingsCornersPhaseCheck();
}

// After a placement the next card is turned, unless the grid is full; the placement and the turn are
// one step back.
void kingsCornersAfterPlacement() {
    if (TableGrid{}.full() || table.rules.gameByte != Placing) return;
    if (history.undoCount > 1) --history.undoCount;
    dealStock(table.rules.stockTapMode);
    kingsCornersPhaseCheck();
}

void kingsCornersTap(bool send, int x, int y) {
    if (send) return;
    const int s = play.selected;
    // 1.
    if (table.rules.gameByte == Removing) {
        if (s < 0 || !gridPile(table.cards[s].pile) || table.cards[s].rank >= Jack) return;
        const int h = play.highlighted;
        const bool alone = h < 0 && goesAlone(table.cards[s].rank);
        const bool pair = h >= 0 && h != s && pairsOff(table.cards[h].rank, table.cards[s].rank);
        removePairStep(alone || pair);
        kingsCornersPhaseCheck();
        return;
    }
    // 2.
    if (s >= 0) {
        if (kingsCornersPhaseCheck()) return;
        const int pile = table.cards[s].pile;
        if (pile == table.stockPile) {
            if (wasteTop() < 0) dealStock(table.rules.stockTapMode);
            play.dragging = false;
        } else if (isWaste(pile) && isTop(s)) {
            lift(x, y);
        }
        return;
    }
    // 3. A tap on an empty place puts the turned card there.
    const int target = pileAt(x, y);
    const int card = wasteTop();
    if (!gridPile(target) || card < 0) return;
    play.selected = card;
    play.targetPile = target;
    play.movingCount = 1;
    if (kingsCornersAccept() < 0) {
        play.selected = -1;
        return;
    }
    const Pile& w = table.piles[table.waste.first];
    lift(w.x + 5, w.y + 5);
    makeMove(target, false);
    play.recordUndo = true;
    if (TableGrid{}.full())
        pushSnapshot();
    else
        dealStock(table.rules.stockTapMode);
    kingsCornersPhaseCheck();
    checkWin();
}

// Won with stock and waste used up and only court cards left face up in the grid.
bool kingsCornersWon() {
    if (table.stockPile >= 0 && table.piles[table.stockPile].count > 0) return false;
    if (table.waste.first >= 0 && table.piles[table.waste.first].count > 0) return false;
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (card.dealt && card.faceUp && card.pile >= 0 && isTableau(card.pile) && card.rank < Jack) return false;
    }
    return true;
}

namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

bool kingsCornersFits(const Game& game) {
    return game.stockPile == 0 && game.waste.first == 1 && game.waste.last == 1 && game.tableau.first == 2 &&
           game.tableau.last == 17 && game.pileCount == 19;
}

int kingsCornersMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    const int waste = game.waste.first;
    if (at.gameByte == Placing) {
        const int w = at.top(waste);
        if (w < 0) {
            if (at.count(game.stockPile) > 0)
                out[n++] = {static_cast<std::uint8_t>(game.stockPile), static_cast<std::uint8_t>(waste), 1,
                            MoveKind::Deal, 0};
            return n;
        }
        // Every place counts: a card in a court card's home keeps it out.
        for (int t = game.tableau.first; t <= game.tableau.last; ++t)
            if (at.count(t) == 0 && placeTakes(game.rank[w], t))
                out[n++] = {static_cast<std::uint8_t>(waste), static_cast<std::uint8_t>(t), 1, MoveKind::Group, 0};
        return n;
    }
    for (int p = game.tableau.first; p <= game.tableau.last; ++p) {
        const int a = at.top(p);
        if (a < 0) continue;
        if (goesAlone(game.rank[a]))
            out[n++] = {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p), 0, MoveKind::Discard, 0};
        for (int q = p + 1; q <= game.tableau.last; ++q)
            if (at.top(q) >= 0 && pairsOff(game.rank[a], game.rank[at.top(q)]))
                out[n++] = {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q), 0, MoveKind::Discard, 0};
    }
    return n;
}

// A Ten wants no partner: taking it off changes no other removal.
int kingsCornersSafeMove(const Game&, const Position&, const Move* moves, int count) {
    for (int i = 0; i < count; ++i)
        if (moves[i].kind == MoveKind::Discard && moves[i].from == moves[i].to) return i;
    return -1;
}

bool kingsCornersWonAt(const Game& game, const Position& at) {
    if (at.count(game.stockPile) > 0 || at.count(game.waste.first) > 0) return false;
    for (int p = game.tableau.first; p <= game.tableau.last; ++p)
        for (int k = 0; k < at.count(p); ++k)
            if ((at.pile(p)[k] & core::FaceUp) && game.rank[at.pile(p)[k] & core::CardBits] < Jack) return false;
    return true;
}

bool kingsCornersApply(const Game& game, Position& at, const Move& m) {
    CoreGrid grid{game, at};
    if (m.kind == MoveKind::Deal) {
        grid.turnNext();
    } else if (m.kind == MoveKind::Group) {
        core::moveGroup(at, game.pileCount, m.from, m.to, 1);
        at.card[at.start[m.to + 1] - 1] |= core::FaceUp;
        phaseStep(grid);
        if (!grid.full() && at.gameByte == Placing) {
            grid.turnNext();
            phaseStep(grid);
        }
    } else if (m.kind == MoveKind::Discard) {
        core::discard(at, game.pileCount, m);
        phaseStep(grid);
    }
    return kingsCornersWonAt(game, at);
}

}  // namespace

const core::GameRules kingsCornersCore = {kingsCornersFits, kingsCornersMoves, kingsCornersSafeMove, kingsCornersApply,
                                          true, false, true};
