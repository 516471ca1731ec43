// SPDX-License-Identifier: GPL-3.0-or-later
// Sultan: seven Kings and an Ace of hearts around the King of hearts in the middle.
#include "rules/games/games.h"

void sultanLayout() {
    Table& t = table;
    setCounters(2, 17, 0, 4);
    t.stockPile = 0;
    t.waste = {1, 1};
    t.foundation = {2, 9};
    t.sideFoundation = {10, 10};
    t.tableau = {11, 16};
    setFans(1);
    placePile(0, 159, 39);
    placePile(1, 159, 3);
    placeRun(2, 3, 25, 145, 0, -38);
    placeRun(4, 5, 78, 107, 53, 0);
    placeRun(6, 7, 131, 145, 0, 38);
    placeRun(8, 9, 78, 183, -53, 0);
    placePile(10, 78, 145);
    placeRun(11, 13, 78, 287, 0, -32);
    placeRun(14, 16, 78, 67, 0, -32);
    setPileRules(10, 10, RankAny, SuitAny);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -2;
    r.tableauSourceRule = 1;
}

void sultanDeal() {
    Table& t = table;
    constexpr int aceOfSuit1 = 13;
    constexpr int kingOfSuit1 = 25;
    const int f1 = t.foundation.first;
    placeRank(f1, t.foundation.last, King, false);
    placeAlone(aceOfSuit1, t.sideFoundation.first);
    // Either deck's King of suit 1 that came first goes to the middle; the Ace takes the first foundation.
    for (int p = f1; p <= t.foundation.last; ++p) {
        const int king = topCard(p);
        if (king % 52 != kingOfSuit1) continue;
        swapPlaces(aceOfSuit1, king);
        break;
    }
    swapPlaces(aceOfSuit1, topCard(f1));
    dealEven(t.tableau.first, t.tableau.last, 1, 0);
}

// ---- The moves over a position ----
namespace {

using core::Game;
using core::Move;
using core::Position;

// The stock turns onto one waste, the side foundation holds the King in the middle; the tableau takes
// cards only where a place is empty. Otherwise the engine's own rules.
bool sultanFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && game.waste.size() == 1 && game.sideFoundation.first >= 0 &&
           game.foundation.first >= 0 && game.tableau.first >= 0 && game.reserve.first < 0 &&
           r.dealTarget == 0 && r.stockTapMode == 0 && r.pickupRule == 0 && !r.foundationCardsMovable;
}

// The engine's moves, less those from the side foundation: no tap lifts a card from it.
int sultanMoves(const Game& game, const Position& at, Move* out) {
    const int n = core::genericRules.moves(game, at, out);
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (!game.sideFoundation.has(out[i].from)) out[kept++] = out[i];
    return kept;
}

}  // namespace

const core::GameRules sultanCore = {sultanFits, sultanMoves, core::genericRules.safeMove,
                                    core::genericRules.apply};
