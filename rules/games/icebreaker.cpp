// SPDX-License-Identifier: GPL-3.0-or-later
// Icebreaker: two decks, ten single cards building down regardless of suit; the stock fills gaps only.
#include "engine/engine.h"
#include "rules/games/games.h"

void icebreakerLayout() {
    Table& t = table;
    setCounters(2, 16, 1, -1);
    t.foundationBase = 0;
    t.afterMoveRule = 1;
    t.tableau = {0, 9};
    t.foundation = {10, 13};
    t.stockPile = 14;
    t.waste = {15, 15};
    setFans(0);
    placeRun(0, 3, 4, 284, 51, 0);
    placeRun(4, 5, 4, 196, 153, 0);
    placeRun(6, 9, 4, 108, 51, 0);
    placeRun(10, 11, 55, 182, 51, 0);
    placeRun(12, 13, 55, 145, 51, 0);
    placePile(14, 55, 5);
    placePile(15, 106, 5);
    setFan(0, 9, 2);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAny;
    r.emptyTableauRule = -4;
    r.pickupRule = 1;
    r.stockTapMode = 1;
    r.wrapStopsAtBase = 0;
    r.foundationCardsMovable = 1;
}

void icebreakerDeal() {
    // Only the first deck's Aces go out at the start.
    const int f = table.foundation.first;
    placeRank(f, f + 3, Ace, true);
    dealEven(table.tableau.first, table.tableau.last, 1, 0);
}

// The front row pushes the middle of the table, the middle row the upper part, the last two columns
// the stock and the waste.
void icebreakerPush(int target, int source) {
    static const PushPair front[] = {{0, 4}, {1, 10}, {2, 11}, {3, 5}};
    static const PushPair middle[] = {{4, 6}, {5, 9}};
    static const PushPair back[] = {{7, 14}, {8, 15}};
    static const PushSet sets[] = {
        {front, 4, {4, 15, -1, -1}},
        {middle, 2, {6, 15, -1, -1}},
        {back, 2, {14, 15, -1, -1}},
    };
    pushAfterMove(sets, 3, target, source);
}

// An emptied column takes the waste's top card, the stock turned first when the waste is empty.
void icebreakerAfterMove(int, int) {
    refillFromWaste(1);
}

namespace {

// Won when every foundation holds its thirteen (with two decks one may go on past its King): the one
// test of the table and of the moves over a position.
template <typename CountOf>
bool foundationsFull(const ClassRange& foundation, CountOf countOf) {
    for (int f = foundation.first; f >= 0 && f <= foundation.last; ++f)
        if (countOf(f) < 13) return false;
    return foundation.first >= 0;
}

}  // namespace

bool icebreakerWon() {
    return foundationsFull(table.foundation, [](int f) { return table.piles[f].count; });
}

// ---- The moves over a position ----
namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

// The stock deals into the one waste pile only when it is empty, and an emptied column is filled from
// there; the rest is the generic rules'.
bool icebreakerFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && game.waste.size() == 1 && !game.foundation.has(game.waste.first) &&
           game.tableau.first >= 0 && game.foundation.first >= 0 && game.reserve.first < 0 &&
           game.sideFoundation.first < 0 && r.dealTarget == 0 && r.stockTapMode == 1 && r.pickupRule != 2;
}

int icebreakerMoves(const Game& game, const Position& at, Move* out) {
    const int n = core::genericRules.moves(game, at, out);
    // A stock tap deals nothing while the waste holds a card.
    std::uint8_t to[MaxCards];
    if (core::stockDeal(game, at, game.rules.stockTapMode, to) > 0) return n;
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (out[i].kind != MoveKind::Deal) out[kept++] = out[i];
    return kept;
}

// The first empty column takes the waste's top card, the stock dealing into the waste first when it is
// empty; nothing when the waste stays empty.
void refill(const Game& game, Position& at) {
    const int w = game.waste.first;
    for (int p = game.tableau.first; p <= game.tableau.last; ++p) {
        if (at.count(p) > 0) continue;
        std::uint8_t to[MaxCards];
        const int dealt = at.count(w) == 0 ? core::stockDeal(game, at, 0, to) : 0;
        for (int i = 0; i < dealt; ++i) core::dealOne(game, at, game.stockPile, to[i]);
        if (at.count(w) > 0) core::moveGroup(at, game.pileCount, w, p, 1);
        return;
    }
}

// Two decks build on ten columns regardless of suit: a twin or a card of another suit may want any
// place, so no move is made blind.
int icebreakerSafeMove(const Game&, const Position&, const Move*, int) {
    return -1;
}

bool icebreakerApply(const Game& game, Position& at, const Move& m) {
    if (m.kind != MoveKind::Group) return core::genericRules.apply(game, at, m);
    core::moveGroup(at, game.pileCount, m.from, m.to, m.count);
    refill(game, at);
    // The end of a move asks for the win, the play-out of a solved deal first.
    if (game.autoplay && core::solved(game, at)) core::playOut(game, at);
    const bool won = foundationsFull(game.foundation, [&at](int f) { return at.count(f); });
    if (!won && game.autoplay) core::turnUpTops(game, at);
    return won;
}

}  // namespace

const core::GameRules icebreakerCore = {icebreakerFits, icebreakerMoves, icebreakerSafeMove, icebreakerApply,
                                         false};
