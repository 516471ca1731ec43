// SPDX-License-Identifier: GPL-3.0-or-later
// The refills of an emptied tableau pile that several games share: from the reserve, or from the waste
// with the stock turned when the waste is empty. Each is written once over a pile count, for the
// table and for the moves over a position alike.
#include "engine/engine.h"
#include "rules/games/games.h"

namespace {

// The pile a refill goes to: the first empty tableau pile, -1 none.
template <class Count>
int firstEmptyTableau(const ClassRange& tableau, Count count) {
    for (int p = tableau.first; p >= 0 && p <= tableau.last; ++p)
        if (count(p) == 0) return p;
    return -1;
}

int tableCount(int p) {
    return p >= 0 ? table.piles[p].count : 0;
}

// The refill from the reserve: whether a card goes, from where to where.
template <class Count>
bool reserveRefill(const ClassRange& tableau, const ClassRange& reserve, Count count, int& from, int& to) {
    to = firstEmptyTableau(tableau, count);
    from = reserve.first;
    return to >= 0 && from >= 0 && count(from) > 0;
}

// The refill from the waste, a card at a time: the pile it goes to (once, before the first card),
// then for each card whether the stock is to be turned first and whether a card goes at all.
template <class Count, class Deal, class Fly>
void wasteRefill(const ClassRange& tableau, int waste, int stock, int cards, Count count, Deal deal,
                 Fly fly) {
    const int p = firstEmptyTableau(tableau, count);
    if (p < 0 || waste < 0) return;
    for (int k = 0; k < cards; ++k) {
        if (count(waste) == 0 && stock >= 0 && count(stock) > 0) deal();
        if (count(waste) == 0) break;
        fly(waste, p);
    }
}

}  // namespace

void refillFromReserve(int, int) {
    int from, to;
    if (reserveRefill(table.tableau, table.reserve, tableCount, from, to)) flyTop(from, to);
}

void refillFromWaste(int cards) {
    wasteRefill(
        table.tableau, table.waste.first, table.stockPile, cards, tableCount, [] { dealStock(0); }, flyTop);
}

void refillFromReserve(const core::Game& game, core::Position& at, const core::Move&) {
    int from, to;
    if (reserveRefill(
            game.tableau, game.reserve, [&](int p) { return at.count(p); }, from, to))
        core::moveGroup(at, game.pileCount, from, to, 1);
}

void refillFromWaste(const core::Game& game, core::Position& at, int cards) {
    wasteRefill(
        game.tableau, game.waste.first, game.stockPile, cards, [&](int p) { return at.count(p); },
        [&] { core::dealStock(game, at, 0); },
        [&](int from, int to) { core::moveGroup(at, game.pileCount, from, to, 1); });
}

bool reserveRefillFits(const core::Game& game) {
    return core::genericFits(game) && game.reserve.size() == 1 && game.tableau.first >= 0;
}

namespace {

using core::Game;
using core::Move;
using core::Position;

const core::Variant reserveRefills{nullptr, refillFromReserve, nullptr, nullptr};

}  // namespace

const core::GameRules reserveRefillCore = {reserveRefillFits, core::movesBy<reserveRefills>,
                                           core::genericSafeMove, core::applyBy<reserveRefills>, false};
