// SPDX-License-Identifier: GPL-3.0-or-later
// First and Last: eight side cards set each foundation's start rank, one above the card beside it.
#include "engine/engine.h"
#include "rules/games/games.h"

void firstAndLastLayout() {
    Table& t = table;
    setCounters(2, 26, 0, 4);
    t.stockPile = 0;
    t.waste = {1, 1};
    t.sideFoundation = {2, 9};
    t.foundation = {10, 17};
    t.tableau = {18, 25};
    setFans(1);
    placePile(0, 160, 45);
    placePile(1, 160, 5);
    placeRun(2, 9, 3, 285, 0, -40);
    placeRun(10, 17, 55, 285, 0, -40);
    placeRun(18, 25, 107, 285, 0, -40);
    setPileRules(2, 9, RankAny, SuitAny);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.foundationSuitRule = SuitAny;
    r.emptyTableauRule = -4;
    r.wrapStopsAtBase = 0;
    r.tableauSourceRule = 1;
}

void firstAndLastDeal() {
    Table& t = table;
    dealEven(t.sideFoundation.first, t.sideFoundation.last, 1, 0);
    dealEven(t.tableau.first, t.tableau.last, 1, 0);
    restToStock();
    for (int i = 0; i < t.foundation.size(); ++i) {
        const int card = topCard(t.sideFoundation.first + i);
        t.piles[t.foundation.first + i].baseRank = (t.cards[card].rank + 1) % 13;
    }
}

namespace {

// A column's foundation opens once the previous column's side card has gone home, and takes twelve
// cards; while empty it builds on its own side card (the pile `against` names).
bool opens(int t, int firstFoundation, int count, int previousSide) {
    return count <= 12 && (t == firstFoundation || previousSide == 0);
}

// The last card of a side pile goes home by itself once its foundation holds the other twelve.
bool sideCardGoes(int foundationCount, int sideCount) {
    return foundationCount == 12 && sideCount == 1;
}

}  // namespace

int firstAndLastAccept() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0 || t == table.cards[s].pile) return -1;
    const Table& tb = table;
    if (isFoundation(t) && opens(t, tb.foundation.first, tb.piles[t].count,
                                 t == tb.foundation.first ? 0 : tb.piles[t - 9].count)) {
        int against = topCard(t);
        if (against < 0) against = topCard(t - 8);
        const Pile& f = tb.piles[t];
        if (against >= 0 && suitFits(f.suitRule, s, against) &&
            rankFits(f.rankRule, s, against, tb.rules.wrapStopsAtBase != 0))
            return t;
    }
    return defaultTableauTest() ? t : -1;
}

void firstAndLastAfterMove(int, int) {
    if (table.foundation.first < 0) return;
    for (int f = table.foundation.first; f <= table.foundation.last; ++f) {
        const int side = f - 8;
        if (side >= 0 && sideCardGoes(table.piles[f].count, table.piles[side].count)) {
            flyTop(side, f);
            return;
        }
    }
}

namespace {

using core::Game;
using core::Move;
using core::Position;

bool firstAndLastAccepts(const Game& game, const Position& at, int card, int from, int, int t) {
    if (t == from) return false;
    if (game.foundation.has(t) &&
        opens(t, game.foundation.first, at.count(t), t == game.foundation.first ? 0 : at.count(t - 9))) {
        const int againstPile = at.count(t) > 0 ? t : t - 8;
        if (at.count(againstPile) > 0 && core::suitFits(game, game.suitRule[t], card, at.top(againstPile)) &&
            core::rankFitsOn(game, at, game.rankRule[t], card, againstPile, game.rules.wrapStopsAtBase != 0))
            return true;
    }
    return core::tableauTakes(game, at, card, from, t);
}

void sideCardHome(const Game& game, Position& at, const Move&) {
    for (int f = game.foundation.first; f <= game.foundation.last; ++f) {
        const int side = f - 8;
        if (side >= 0 && sideCardGoes(at.count(f), at.count(side))) {
            core::moveGroup(at, game.pileCount, side, f, 1);
            return;
        }
    }
}

const core::Variant firstAndLast{firstAndLastAccepts, sideCardHome, nullptr, nullptr};

// The stock turned onto one waste; side foundations beside the foundations.
bool firstAndLastFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && r.dealTarget == 0 && r.stockTapMode == 0 && r.pickupRule == 0 &&
           game.waste.size() == 1 && game.reserve.first < 0 && game.sideFoundation.size() == 8 &&
           game.foundation.size() == 8 && game.tableau.first >= 0;
}

}  // namespace

// Each foundation goes with its side card and the one before it by number.
const core::GameRules firstAndLastCore = {firstAndLastFits, core::movesBy<firstAndLast>, core::noSafeMove,
                                          core::applyBy<firstAndLast>, true};
