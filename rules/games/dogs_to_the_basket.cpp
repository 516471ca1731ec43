// SPDX-License-Identifier: GPL-3.0-or-later
// Dogs to the Basket: Aces laid at random build up in one colour; four open places take anything.
#include "engine/engine.h"
#include "rules/games/games.h"

void dogsToTheBasketLayout() {
    Table& t = table;
    setCounters(1, 10, 0, 2);
    t.foundationBase = 0;
    t.foundation = {0, 3};
    t.tableau = {4, 7};
    t.stockPile = 8;
    t.waste = {9, 9};
    setFans(1);
    placeRun(0, 1, 51, 148, 0, 46);
    placeRun(2, 3, 113, 148, 0, 46);
    placeRun(4, 5, 6, 103, 0, 134);
    placeRun(6, 7, 156, 103, 0, 134);
    placePile(8, 50, 16);
    placePile(9, 112, 16);
    Rules& r = t.rules;
    r.tableauRankRule = RankAny;
    r.tableauSuitRule = SuitAny;
    r.foundationSuitRule = SuitSameColour;
    r.emptyTableauRule = -4;
}

void dogsToTheBasketDeal() {
    const int f = table.foundation.first;
    placeRank(f, f + 3, Ace, true);
}

// The redeal takes the tableau too: each column goes onto the waste, in order, before the waste is
// turned back into the stock.
void dogsToTheBasketGatherForRedeal() {
    if (table.waste.first < 0) return;
    for (int p = table.tableau.first; p >= 0 && p <= table.tableau.last; ++p) {
        sortCards(true);
        SortEntry list[MaxCards];
        int n = 0;
        for (int i = 0; i < table.cardCount; ++i) {
            const Card& c = table.cards[table.cardList[i].index];
            if (c.dealt && c.pile == p) list[n++] = table.cardList[i];
        }
        for (int i = 0; i < n; ++i) placeOnto(list[i].index, table.waste.first);
    }
}

namespace {

using core::Game;
using core::Move;
using core::Position;

// Each column onto the waste, its top first, as the table's redeal gathers them.
void gatherColumns(const Game& game, Position& at) {
    for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p)
        while (at.count(p) > 0) core::moveGroup(at, game.pileCount, p, game.waste.first, 1);
}

const core::Variant dogsToTheBasket{nullptr, nullptr, gatherColumns, nullptr};

bool dogsToTheBasketFits(const Game& game) {
    return core::genericFits(game) && game.tableau.first >= 0 && game.stockPile >= 0;
}

}  // namespace

// (Foundations of a colour: a card home may be wanted by its twin colour's suit, so none is made blind.)
const core::GameRules dogsToTheBasketCore = {dogsToTheBasketFits, core::movesBy<dogsToTheBasket>,
                                             core::genericSafeMove, core::applyBy<dogsToTheBasket>, false};
