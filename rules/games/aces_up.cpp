// SPDX-License-Identifier: GPL-3.0-or-later
// Aces Up: four columns; a card goes off the table when a higher card of its suit lies on another column.
#include "engine/engine.h"
#include "rules/games/games.h"

void acesUpLayout() {
    Table& t = table;
    setCounters(1, 6, 2, 1);
    t.stockPile = 0;
    t.foundation = {1, 1};
    t.tableau = {2, 5};
    setFans(0);
    placePile(0, 4, 277);
    // Discarded cards go off the table.
    placePile(1, 500, 500);
    placeRun(2, 5, 4, 172, 0, -38);
    setPileRules(1, 5, RankAny, SuitSame);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauRankRule = RankKeep;
    r.foundationRankRule = RankKeep;
    r.emptyTableauRule = -2;
    r.dealTarget = 1;
    r.wrapStopsAtBase = 0;
}

void acesUpDeal() {
    dealEven(table.tableau.first, table.tableau.last, 1, 0);
}

namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

// An Ace beats every other rank.
int strength(int rank) {
    return rank == Ace ? 13 : rank;
}

// The top of column p goes off the table: a higher card of its suit shows on another column. The one
// rule of the tap and of the moves over a position.
bool beaten(const Game& game, const Position& at, int p) {
    const int c = at.top(p);
    if (c < 0 || game.rank[c] == Ace) return false;
    for (int q = game.tableau.first; q <= game.tableau.last; ++q) {
        const int o = at.top(q);
        if (q != p && o >= 0 && game.suit[o] == game.suit[c] && strength(game.rank[o]) > strength(game.rank[c]))
            return true;
    }
    return false;
}

// Every card left outside the foundation is an Ace.
bool onlyAcesOut(const Game& game, const Position& at) {
    for (int p = 0; p < game.pileCount; ++p)
        for (int k = 0; p != game.foundation.first && k < at.count(p); ++k)
            if (game.rank[at.pile(p)[k] & core::CardBits] != Ace) return false;
    return true;
}

}  // namespace

// A card goes when a higher card of its suit shows on another pile; otherwise it can be moved to a gap.
void acesUpTap(bool send, int x, int y) {
    const int s = play.selected;
    if (send || s < 0) return;
    const int pile = table.cards[s].pile;
    if (pile == table.stockPile) {
        dealStock(table.rules.stockTapMode);
        play.dragging = false;
        return;
    }
    if (!isTableau(pile) || !isTop(s)) return;
    const core::TableView& view = core::viewTable();
    if (beaten(view.game, view.at, pile))
        removePairStep(true);
    else
        lift(x, y);
}

// Won when every card but the Aces has gone to the foundation.
bool acesUpWon() {
    const core::TableView& view = core::viewTable();
    return onlyAcesOut(view.game, view.at);
}

// ---- The moves over a position ----
namespace {

// The stock deals a card to each column, the columns take a card only when empty, the foundation lies
// off the table and is reached only by the play-out.
bool acesUpFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && game.tableau.first >= 0 && game.foundation.size() == 1 &&
           game.waste.first < 0 && game.reserve.first < 0 && game.sideFoundation.first < 0 && r.dealTarget == 1 &&
           r.stockTapMode == 0 && r.tableauRankRule == RankKeep && r.emptyTableauRule == -2;
}

int acesUpMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    const int stock = game.stockPile;
    bool held = false;
    for (int p = game.tableau.first; p <= game.tableau.last; ++p) held = held || at.count(p) > 0;
    if (at.count(stock) > 0)
        out[n++] = {static_cast<std::uint8_t>(stock), static_cast<std::uint8_t>(game.tableau.first), 0,
                    MoveKind::Deal, 0};
    else if (core::redealsRemain(game, at) && held)
        out[n++] = {static_cast<std::uint8_t>(stock), static_cast<std::uint8_t>(stock), 0, MoveKind::Redeal, 0};
    for (int p = game.tableau.first; p <= game.tableau.last; ++p) {
        const int count = at.count(p);
        if (count == 0) continue;
        const auto from = static_cast<std::uint8_t>(p), top = static_cast<std::uint8_t>(count - 1);
        if (beaten(game, at, p)) {
            out[n++] = {from, from, top, MoveKind::Discard, top};
            continue;
        }
        // Every column counts by its place (the stock deals in their order), so each empty one is offered.
        for (int t = game.tableau.first; t <= game.tableau.last; ++t)
            if (t != p && core::tableauTakes(game, at, at.top(p), p, t))
                out[n++] = {from, static_cast<std::uint8_t>(t), 1, MoveKind::Group, 0};
    }
    return n;
}

// A card taken off now might have beaten another once a deal has covered the card that beats it: no move
// is known to be safe.
int acesUpSafeMove(const Game&, const Position&, const Move*, int) {
    return -1;
}

bool acesUpApply(const Game& game, Position& at, const Move& m) {
    const int stock = game.stockPile;
    switch (m.kind) {
        case MoveKind::Deal:
            for (int p = game.tableau.first; p <= game.tableau.last; ++p)
                for (int i = 0; i < game.dealBatch && at.count(stock) > 0; ++i) {
                    core::moveGroup(at, game.pileCount, stock, p, 1);
                    at.card[at.start[p + 1] - 1] |= core::FaceUp;
                }
            // The stock's taps ask for no win.
            return false;
        case MoveKind::Redeal:
            core::gather(game, at, game.tableau, stock);
            ++at.redealsUsed;
            return false;
        case MoveKind::TurnUp:
            return false;
        case MoveKind::Discard:
            core::discard(at, game.pileCount, m);
            break;
        case MoveKind::Group:
            core::moveGroup(at, game.pileCount, m.from, m.to, m.count);
            break;
    }
    if (game.autoplay && core::solved(game, at)) core::playOut(game, at);
    return onlyAcesOut(game, at);
}

}  // namespace

const core::GameRules acesUpCore = {acesUpFits, acesUpMoves, acesUpSafeMove, acesUpApply, true};
