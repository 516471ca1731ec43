// SPDX-License-Identifier: GPL-3.0-or-later
// Octagon: eight Aces in a ring of foundations around four columns turned toward the centre.
#include <initializer_list>

#include "rules/games/games.h"

void octagonLayout() {
    Table& t = table;
    setCounters(2, 14, 0, 4);
    t.foundationBase = 0;
    t.stockPile = 0;
    t.waste = {1, 1};
    t.foundation = {2, 9};
    t.tableau = {10, 13};
    setFans(1);
    placePile(0, 82, 163);
    placePile(1, 82, 126);
    placeRun(2, 3, 3, 163, 0, -37);
    placeRun(4, 5, 161, 163, 0, -37);
    placeRun(6, 7, 71, 223, 37, 0);
    placeRun(8, 9, 71, 51, 37, 0);
    placePile(10, 17, 200);
    placeRun(11, 12, 17, 69, 125, 131);
    placePile(13, 142, 69);
    for (int p : {6, 7, 8, 9}) setStyle(p, 3);
    setStyle(10, 1);
    setStyle(11, 5);
    setStyle(12, 5);
    setStyle(13, 1);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -8;
    r.foundationCardsMovable = 1;
}

void octagonDeal() {
    placeRank(table.foundation.first, table.foundation.last, Ace, false);
    dealEven(table.tableau.first, table.tableau.last, 4, 0);
}

namespace {

// An emptied column takes up to three cards from the waste, the stock turned when the waste runs out.
constexpr int RefillCards = 3;

}  // namespace

void octagonAfterMove(int, int) {
    refillFromWaste(RefillCards);
}

namespace {

using core::Game;
using core::Move;
using core::Position;

void refillColumn(const Game& game, Position& at, const Move&) {
    refillFromWaste(game, at, RefillCards);
}

const core::Variant octagon{nullptr, refillColumn, nullptr, nullptr};

bool octagonFits(const Game& game) {
    return core::genericFits(game) && game.tableau.first >= 0 && game.reserve.first < 0;
}

}  // namespace

// (Two decks: a twin may want a card's place at home, so no move is made blind.)
const core::GameRules octagonCore = {octagonFits, core::movesBy<octagon>, core::genericSafeMove,
                                     core::applyBy<octagon>, false};
