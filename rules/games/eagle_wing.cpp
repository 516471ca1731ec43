// SPDX-License-Identifier: GPL-3.0-or-later
// Eagle Wing: a thirteen-card trunk between two wings of four columns.
#include "engine/engine.h"
#include "rules/games/games.h"

void eagleWingLayout() {
    Table& t = table;
    const int H = t.cardH;
    const int AH = t.areaH;
    setCounters(1, 15, 2, 3);
    t.baseFromFirstCard = 1;
    t.stockPile = 0;
    t.waste = {1, 1};
    t.foundation = {2, 5};
    t.reserve = {6, 6};
    t.tableau = {7, 14};
    setFans(0);
    placePile(0, 161, 286);
    placePile(1, 161, 248);
    placeRun(2, 5, 7, 201, 0, -38);
    placePile(6, 57, (AH - H) / 2);
    placeRun(7, 10, 3, 277, 47, -38);
    placeRun(11, 14, 144, 125, -47, -38);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -6;
    r.pickupRule = 1;
    r.foundationCardsMovable = 1;
}

void eagleWingDeal() {
    dealEven(table.tableau.first, table.tableau.last, 1, 0);
    dealEven(table.reserve.first, table.reserve.last, 13, 0);
}

namespace {

// No tableau pile grows beyond three cards; a group of 0 is a card asked about without a lift.
bool roomFor(int count, int group) {
    return count <= 2 && !(group > 0 && group + count > 3);
}

}  // namespace

int eagleWingAccept() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0 || t == table.cards[s].pile) return -1;
    if (isTableau(t)) {
        int group = 0;
        for (int c = 0; c < table.cardCount; ++c) group += table.cards[c].moving ? 1 : 0;
        if (!roomFor(table.piles[t].count, group)) return -1;
    }
    return defaultFoundationTest() || defaultTableauTest() ? t : -1;
}

namespace {

using core::Game;
using core::Move;
using core::Position;

bool eagleWingAccepts(const Game& game, const Position& at, int card, int from, int count, int t) {
    if (game.tableau.has(t) && !roomFor(at.count(t), count)) return false;
    return core::accepts(game, at, card, from, count, t);
}

const core::Variant eagleWing{eagleWingAccepts, refillFromReserve, nullptr, nullptr};

}  // namespace

const core::GameRules eagleWingCore = {reserveRefillFits, core::movesBy<eagleWing>, core::genericSafeMove,
                                       core::applyBy<eagleWing>, false};
