// SPDX-License-Identifier: GPL-3.0-or-later
// Osmosis: four reserves of four; foundations take any card of a suit once its rank lies in the row above.
#include "engine/engine.h"
#include "rules/games/games.h"

void osmosisLayout() {
    Table& t = table;
    setCounters(1, 10, 1, -1);
    t.baseFromFirstCard = 1;
    t.stockPile = 0;
    t.waste = {1, 1};
    t.foundation = {2, 5};
    t.reserve = {6, 9};
    setFans(0);
    placePile(0, 107, 4);
    placePile(1, 159, 4);
    placeRun(2, 5, 3, 176, 52, 0);
    placeRun(6, 9, 3, 286, 52, 0);
    setFan(2, 9, 2);
    setPileRules(2, 5, RankAny, SuitAny);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.foundationRankRule = RankKeep;
    r.foundationSuitRule = SuitKeep;
    r.foundationCardsMovable = 1;
}

void osmosisDeal() {
    dealEven(table.reserve.first, table.reserve.last, 4, 2);
}

namespace {

// A foundation takes only its suit (topSuit -1: empty), the first any card, an empty one beyond it the
// start rank, and beyond the first only ranks the previous one already holds.
bool osmosisTakes(bool first, int topSuit, int suit, int rank, int base, bool previousHolds) {
    // 1.
    if (topSuit >= 0 && topSuit != suit) return false;
    // 2.
    if (first) return true;
    // 3.
    if (topSuit < 0) return rank == base;
    return previousHolds;
}

}  // namespace

int osmosisAccept() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0 || t == table.cards[s].pile) return -1;
    if (!isFoundation(t) || play.movingCount != 1) return -1;
    const int top = topCard(t);
    bool previousHolds = false;
    for (int c = 0; c < table.cardCount && !previousHolds; ++c) {
        const Card& card = table.cards[c];
        previousHolds = card.dealt && card.pile == t - 1 && card.rank == table.cards[s].rank;
    }
    const bool takes =
        osmosisTakes(t == table.foundation.first, top >= 0 ? table.cards[top].suit : -1, table.cards[s].suit,
                     table.cards[s].rank, table.foundationBase, previousHolds);
    return takes ? t : -1;
}

namespace {

using core::Game;
using core::Move;
using core::Position;

bool osmosisAccepts(const Game& game, const Position& at, int card, int from, int count, int t) {
    if (!game.foundation.has(t) || count != 1 || t == from) return false;
    const int top = at.top(t);
    bool previousHolds = false;
    for (int k = 0; t > 0 && k < at.count(t - 1) && !previousHolds; ++k)
        previousHolds = game.rank[at.pile(t - 1)[k] & core::CardBits] == game.rank[card];
    return osmosisTakes(t == game.foundation.first, top >= 0 ? game.suit[top] : -1, game.suit[card],
                        game.rank[card], game.foundationBase, previousHolds);
}

const core::Variant osmosis{osmosisAccepts, nullptr, nullptr, nullptr};

bool osmosisFits(const Game& game) {
    return core::genericFits(game) && game.tableau.first < 0 && game.reserve.first >= 0;
}

// A card from a reserve or the waste onto its suit's row: each suit has one row (one deck, one start
// card a suit), a row only ever grows what the row below it takes, and the card covers others where it
// lies (from the waste: where the stock turns a card at a time for ever, each card of it stays in
// reach). Only a row of its start card alone may still move to an empty row, which a card on it ends, so
// that row waits while an empty one is left.
int osmosisSafeMove(const Game& game, const Position& at, const Move* moves, int count) {
    if (game.cardCount > 52) return -1;
    bool emptyRow = false;
    for (int f = game.foundation.first; f <= game.foundation.last; ++f)
        emptyRow = emptyRow || at.count(f) == 0;
    for (int i = 0; i < count; ++i) {
        const Move& m = moves[i];
        if (m.kind != core::MoveKind::Group || !game.foundation.has(m.to)) continue;
        const PileClass from = game.pileClass[m.from];
        const bool wasteStays = game.dealBatch == 1 && game.redealLimit == -1;
        if (from != PileClass::Reserve && !(from == PileClass::Waste && wasteStays)) continue;
        if (at.count(m.to) >= 2 || (at.count(m.to) == 1 && !emptyRow)) return i;
    }
    return -1;
}

}  // namespace

// Each foundation reads the one above it: the rows are told apart by number.
const core::GameRules osmosisCore = {osmosisFits, core::movesBy<osmosis>, osmosisSafeMove,
                                     core::applyBy<osmosis>, true};
