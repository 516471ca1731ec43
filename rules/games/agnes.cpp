// SPDX-License-Identifier: GPL-3.0-or-later
// Agnes: the first card fixes the foundations' start rank; seven wastes take the stock's cards.
#include "rules/games/games.h"

void agnesLayout() {
    Table& t = table;
    const int W = t.cardW;
    setCounters(1, 19, 1, 1);
    t.baseFromFirstCard = 1;
    t.stockPile = 0;
    t.foundation = {1, 4};
    t.waste = {5, 11};
    t.tableau = {12, 18};
    setFans(0);
    placePile(0, 3, 274);
    placeRun(1, 4, 3, 188, 0, -43);
    placeRun(5, 11, W + 10, 274, 0, -43);
    placeRun(12, 18, 2 * W + 14, 274, 0, -43);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAlternate;
    r.emptyTableauRule = -2;
    r.pickupRule = 1;
    r.foundationCardsMovable = 1;
}

void agnesDeal() {
    static const int counts[] = {1, 2, 3, 4, 5, 6, 7};
    dealCounts(table.tableau.first, table.tableau.last, counts, 0, true);
}

// ---- The moves over a position ----
namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

// The stock deals a card to each of seven wastes and gathers them all again; otherwise the engine's own
// rules.
bool agnesFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && game.waste.size() > 1 && game.foundation.first >= 0 &&
           game.tableau.first >= 0 && game.reserve.first < 0 && game.sideFoundation.first < 0 &&
           r.dealTarget == 0 && r.stockTapMode == 0 && r.pickupRule == 1;
}

// The engine's moves from the cards, and the stock's: dealt while it holds cards, then gathered while a
// redeal remains and a waste holds a card.
int agnesMoves(const Game& game, const Position& at, Move* out) {
    const int n = core::genericRules.moves(game, at, out);
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (out[i].kind != MoveKind::Redeal) out[kept++] = out[i];
    const int stock = game.stockPile;
    bool held = false;
    for (int p = game.waste.first; p <= game.waste.last; ++p) held = held || at.count(p) > 0;
    if (at.count(stock) == 0 && held && core::dealsToCome(game, at) && kept < core::MaxMoves)
        out[kept++] = {static_cast<std::uint8_t>(stock), static_cast<std::uint8_t>(stock), 0,
                       MoveKind::Redeal};
    return kept;
}

}  // namespace

const core::GameRules agnesCore = {agnesFits, agnesMoves, core::genericRules.safeMove,
                                   core::genericRules.apply};
