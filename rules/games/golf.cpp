// SPDX-License-Identifier: GPL-3.0-or-later
// Golf: seven columns of five; one pile is both the foundation and the waste the stock turns onto.
#include "engine/engine.h"
#include "rules/games/games.h"

void golfLayout() {
    Table& t = table;
    setCounters(1, 9, 1, 1);
    t.tableau = {0, 6};
    t.stockPile = 7;
    t.foundation = {8, 8};
    t.waste = {8, 8};
    setFans(0);
    placeRun(0, 6, 5, 287, 0, -46);
    placePile(7, 103, 287);
    placePile(8, 158, 287);
    setFan(8, 8, 2);
    t.rules.wrapStopsAtBase = 0;
}

void golfDeal() {
    dealEven(table.tableau.first, table.tableau.last, 5, 0);
}

namespace {

// Up or down by one on the foundation, suits not considered; a King ends the run and there is no
// wrap between King and Ace. The one rule of the tap and of the moves over a position.
bool golfRanksMeet(int on, int moving) {
    return on != King && (moving == on + 1 || on == moving + 1);
}

}  // namespace

int golfAccept() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0 || t == table.cards[s].pile) return -1;
    if (!isFoundation(t) || play.movingCount != 1) return -1;
    const int top = topCard(t);
    if (top < 0) return -1;
    return golfRanksMeet(table.cards[top].rank, table.cards[s].rank) ? t : -1;
}

// The foundation shows only a sliver of each card below the top.
void golfFinishLayout() {
    constexpr int StepLimit = 5;
    if (table.foundation.first < 0) return;
    std::int32_t& dy = table.piles[table.foundation.first].upDy;
    if (dy < -StepLimit) dy = -StepLimit;
    if (dy > StepLimit) dy = StepLimit;
}

namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

// One pile is foundation and waste at once, the stock turns onto it, and cards go home only from the
// columns' tops.
bool golfFits(const Game& game) {
    return game.stockPile >= 0 && game.foundation.size() == 1 && game.waste.size() == 1 &&
           game.waste.first == game.foundation.first && game.tableau.first >= 0 &&
           game.rules.dealTarget == 0 && game.rules.stockTapMode == 0 && game.reserve.first < 0 &&
           game.sideFoundation.first < 0 && !game.rules.foundationCardsMovable;
}

int golfMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    const int home = game.foundation.first, stock = game.stockPile;
    if (at.count(stock) > 0)
        out[n++] = {static_cast<std::uint8_t>(stock), static_cast<std::uint8_t>(home), 0, MoveKind::Deal};
    else if (core::redealsRemain(game, at) && at.count(home) > 0)
        out[n++] = {static_cast<std::uint8_t>(stock), static_cast<std::uint8_t>(stock), 0, MoveKind::Redeal};
    const int on = at.top(home);
    if (on < 0) return n;
    for (int p = game.tableau.first; p <= game.tableau.last; ++p) {
        const int c = at.top(p);
        if (c >= 0 && golfRanksMeet(game.rank[on], game.rank[c]))
            out[n++] = {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(home), 1, MoveKind::Group};
    }
    return n;
}

// Every card goes to the one pile and its top decides all that follows: no move is safe to make blind.
int golfSafeMove(const Game&, const Position&, const Move*, int) {
    return -1;
}

bool golfApply(const Game& game, Position& at, const Move& m) {
    const int waste = game.waste.first;
    switch (m.kind) {
        case MoveKind::Deal:
            for (int i = 0; i < game.dealBatch && at.count(m.from) > 0; ++i) {
                core::moveGroup(at, game.pileCount, m.from, m.to, 1);
                at.card[at.start[m.to + 1] - 1] |= core::FaceUp;
            }
            break;
        case MoveKind::Redeal:
            // The pile turned over, face down: its top becomes the stock's foot.
            while (at.count(waste) > 0) {
                core::moveGroup(at, game.pileCount, waste, m.from, 1);
                at.card[at.start[m.from + 1] - 1] &= core::CardBits;
            }
            ++at.redealsUsed;
            break;
        case MoveKind::Discard:
            break;
        case MoveKind::TurnUp:
            at.card[at.start[m.from + 1] - 1] |= core::FaceUp;
            break;
        case MoveKind::Group:
            core::moveGroup(at, game.pileCount, m.from, m.to, m.count);
            break;
    }
    return core::allHome(game, at);
}

}  // namespace

const core::GameRules golfCore = {golfFits, golfMoves, golfSafeMove, golfApply, false};
