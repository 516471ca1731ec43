// SPDX-License-Identifier: GPL-3.0-or-later
// Shifted Cross: Aces build up and Kings down, both laid at random; twelve wastes in a grid.
#include "engine/engine.h"
#include "rules/games/games.h"

void shiftedCrossLayout() {
    Table& t = table;
    const int H = t.cardH;
    setCounters(2, 21, 1, 3);
    t.foundation = {0, 7};
    t.waste = {8, 19};
    t.stockPile = 20;
    setFans(0);
    placeRun(0, 3, 5, 212, 51, 0);
    placeRun(4, 5, 56, 286, 0, -37);
    placeRun(6, 7, 56, 175, 0, -37);
    // Three columns of four wastes, bottom row first.
    static const int columnX[] = {3, 51, 99};
    for (int c = 0; c < 3; ++c) {
        placePile(8 + 4 * c, columnX[c], 3 * H + 6);
        placePile(9 + 4 * c, columnX[c], 2 * H + 5);
        placePile(10 + 4 * c, columnX[c], H + 4);
        placePile(11 + 4 * c, columnX[c], 3);
    }
    placePile(20, 158, H + 4);
    // The first four foundations build up from the Ace, the other four down from the King.
    setPileRules(0, 3, RankUp, SuitSame);
    setPileRules(4, 7, RankDown, SuitSame);
    Rules& r = t.rules;
    r.foundationRankRule = RankKeep;
    r.tableauSourceRule = 1;
}

void shiftedCrossDeal() {
    const int f = table.foundation.first;
    placeRank(f, f + 3, Ace, true);
    placeRank(f + 4, table.foundation.last, King, true);
    dealEven(table.waste.first, table.waste.last, 1, 0);
}

// The stock first fills the empty waste piles, and only when none is empty gives one card to each.
void shiftedCrossTap(bool send, int x, int y) {
    const int s = play.selected;
    if (s < 0) return;
    if (send) {
        sendToFoundation(x, y);
        return;
    }
    const int pile = table.cards[s].pile;
    if (pile == table.stockPile) {
        if (!dealStock(1)) dealStock(0);
        play.dragging = false;
    } else if (isWaste(pile) && isTop(s)) {
        lift(x, y);
    }
}

// ---- The moves over a position ----
namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

// The wastes are fed by the stock and give only to the foundations; nothing else lies on the table.
bool shiftedCrossFits(const Game& game) {
    return game.stockPile >= 0 && game.waste.first >= 0 && game.foundation.first >= 0 &&
           game.tableau.first < 0 && game.reserve.first < 0 && game.sideFoundation.first < 0 &&
           game.rules.dealTarget == 0 && !game.rules.foundationCardsMovable && !game.rules.autoFinish;
}

int shiftedCrossMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    auto add = [&](int from, int to, int count, MoveKind kind) {
        out[n++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(count),
                    kind};
    };
    const int stock = game.stockPile;
    bool wastesHold = false;
    for (int w = game.waste.first; w <= game.waste.last; ++w) wastesHold = wastesHold || at.count(w) > 0;
    if (at.count(stock) > 0)
        add(stock, game.waste.first, 0, MoveKind::Deal);
    else if (redealsRemain(game, at) && wastesHold)
        add(stock, stock, 0, MoveKind::Redeal);
    for (int w = game.waste.first; w <= game.waste.last; ++w) {
        const int c = at.top(w);
        if (c < 0) continue;
        for (int f = game.foundation.first; f <= game.foundation.last; ++f)
            if (core::foundationTakes(game, at, c, f)) add(w, f, 1, MoveKind::Group);
    }
    return n;
}

// A waste's top whose twin is home already has one foundation left to go to: taking it there at once
// loses nothing, unless it empties a waste while the stock still has cards to give (the stock fills
// empty wastes first).
int shiftedCrossSafeMove(const Game& game, const Position& at, const Move* moves, int count) {
    const bool stockGives = at.count(game.stockPile) > 0 || redealsRemain(game, at);
    for (int i = 0; i < count; ++i) {
        const Move& m = moves[i];
        if (m.kind != MoveKind::Group || (stockGives && at.count(m.from) == 1)) continue;
        const int c = at.top(m.from);
        for (int f = game.foundation.first; f <= game.foundation.last; ++f)
            for (int k = 0; k < at.count(f); ++k) {
                const int o = at.pile(f)[k] & core::CardBits;
                if (o != c && game.suit[o] == game.suit[c] && game.rank[o] == game.rank[c]) return i;
            }
    }
    return -1;
}

void dealOne(const Game& game, Position& at, int to) {
    core::moveGroup(at, game.pileCount, game.stockPile, to, 1);
    at.card[at.start[to + 1] - 1] |= core::FaceUp;
}

bool shiftedCrossApply(const Game& game, Position& at, const Move& m) {
    const int stock = game.stockPile;
    switch (m.kind) {
        case MoveKind::Deal: {
            // The empty wastes first, each its batch; where none is empty, every waste its batch in turn.
            bool empty[MaxPiles] = {};
            bool any = false;
            for (int w = game.waste.first; w <= game.waste.last; ++w) {
                empty[w] = at.count(w) == 0;
                any = any || empty[w];
            }
            for (int w = game.waste.first; w <= game.waste.last; ++w) {
                if (any && !empty[w]) continue;
                for (int i = 0; i < game.dealBatch && at.count(stock) > 0; ++i) dealOne(game, at, w);
            }
            break;
        }
        case MoveKind::Redeal:
            core::gather(game, at, game.waste, stock);
            ++at.redealsUsed;
            break;
        case MoveKind::Discard:
        case MoveKind::TurnUp:
            break;
        case MoveKind::Group:
            core::moveGroup(at, game.pileCount, m.from, m.to, m.count);
            break;
    }
    return core::allHome(game, at);
}

}  // namespace

const core::GameRules shiftedCrossCore = {shiftedCrossFits, shiftedCrossMoves, shiftedCrossSafeMove,
                                          shiftedCrossApply, true};
