// SPDX-License-Identifier: GPL-3.0-or-later
// Rouge et Noir: four foundations up in one colour from the Ace, four down in alternate colours from the
// King.
#include "engine/engine.h"
#include "rules/games/games.h"

void rougeEtNoirLayout() {
    Table& t = table;
    setCounters(2, 19, 1, 1);
    t.foundationBase = 0;
    t.stockPile = 0;
    t.foundation = {1, 8};
    t.tableau = {9, 18};
    setFans(0);
    placePile(0, 3, 288);
    placeRun(1, 2, 5, 245, 0, -35);
    placeRun(3, 4, 5, 175, 0, -35);
    placeRun(5, 6, 5, 105, 0, -35);
    placeRun(7, 8, 5, 35, 0, -35);
    placeRun(9, 18, 55, 288, 0, -32);
    // Each foundation keeps its own rule, start rank and emblem colour (2 red, 1 black).
    struct Home {
        byte rankRule, suitRule;
        int baseRank, emblem;
    };
    static const Home homes[] = {
        {RankUp, SuitSameColour, 0, 2},   {RankUp, SuitSameColour, 0, 2},   {RankUp, SuitSameColour, 0, 1},
        {RankUp, SuitSameColour, 0, 1},   {RankDown, SuitAlternate, 12, 2}, {RankDown, SuitAlternate, 12, 2},
        {RankDown, SuitAlternate, 12, 1}, {RankDown, SuitAlternate, 12, 1},
    };
    for (int i = 0; i < 8; ++i) {
        Pile& p = t.piles[1 + i];
        p.rankRule = homes[i].rankRule;
        p.suitRule = homes[i].suitRule;
        p.baseRank = homes[i].baseRank;
        p.emblemColour = homes[i].emblem;
    }
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAlternate;
    r.foundationRankRule = RankKeep;
    r.foundationSuitRule = SuitKeep;
    r.emptyTableauRule = -1;
    r.dealTarget = 1;
    r.pickupRule = 1;
}

void rougeEtNoirDeal() {
    // The last column starts empty.
    static const int counts[] = {8, 7, 6, 5, 4, 3, 2, 1, 1};
    dealCounts(table.tableau.first, table.tableau.last - 1, counts, 2, true);
}

namespace {

// Piles 1, 2, 5 and 6 take suits 0 and 1; piles 3, 4, 7 and 8 suits 2 and 3.
bool colourFits(int foundation, int firstFoundation, int suit) {
    const int k = (foundation - firstFoundation) % 4;
    return (suit < 2) == (k < 2);
}

// Whether a foundation takes the lifted group (`group` cards lifted, `moving` counted as moving): a
// down one (the last four) only a King of its colour with its whole run onto nothing; an up one an Ace
// of its colour alone to start with, then a card alone as its own rules build (builds).
bool homeTakes(bool down, bool empty, int rank, bool colour, int group, int moving, bool builds) {
    if (down) return empty && rank == King && colour && group == 13;
    if (empty) return rank == Ace && colour && moving == 1;
    return builds;
}

}  // namespace

// The down foundations take only a King with its whole run; the up ones start with an Ace of their colour.
int rougeEtNoirAccept() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0 || t == table.cards[s].pile) return -1;
    if (isFoundation(t)) {
        int group = 0;
        for (int c = 0; c < table.cardCount; ++c) group += table.cards[c].moving ? 1 : 0;
        const Card& card = table.cards[s];
        const bool down = t >= table.foundation.first + 4, empty = table.piles[t].count == 0;
        // (The default test asked only where it reads a top.)
        if (homeTakes(down, empty, card.rank, colourFits(t, table.foundation.first, card.suit), group,
                      play.movingCount, !down && !empty && defaultFoundationTest()))
            return t;
    }
    return defaultTableauTest() ? t : -1;
}

namespace {

using core::Game;
using core::Move;
using core::Position;

bool rougeEtNoirAccepts(const Game& game, const Position& at, int card, int from, int count, int t) {
    if (t == from) return false;
    if (!game.foundation.has(t)) return core::accepts(game, at, card, from, count, t);
    const bool down = t >= game.foundation.first + 4, empty = at.count(t) == 0;
    const bool builds = !down && !empty && count == 1 && core::foundationTakes(game, at, card, t);
    return homeTakes(down, empty, game.rank[card], colourFits(t, game.foundation.first, game.suit[card]),
                     count, count, builds);
}

const core::Variant rougeEtNoir{rougeEtNoirAccepts, nullptr, nullptr, nullptr};

// The stock deals a card onto each column; four foundations up and four down, no waste.
bool rougeEtNoirFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && r.dealTarget == 1 && r.stockTapMode == 0 && r.pickupRule == 1 &&
           game.waste.first < 0 && game.reserve.first < 0 && game.sideFoundation.first < 0 &&
           game.foundation.size() == 8 && game.tableau.first >= 0;
}

}  // namespace

// A foundation's colour goes by its number.
const core::GameRules rougeEtNoirCore = {rougeEtNoirFits, core::movesBy<rougeEtNoir>, core::noSafeMove,
                                         core::applyBy<rougeEtNoir>, true};
