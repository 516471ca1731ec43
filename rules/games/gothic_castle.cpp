// SPDX-License-Identifier: GPL-3.0-or-later
// Gothic Castle: Aces and Kings laid at random, then arranged so that the colours alternate.
#include "engine/engine.h"
#include "rules/games/games.h"

void gothicCastleLayout() {
    Table& t = table;
    setCounters(2, 21, 0, 4);
    t.stockPile = 0;
    t.foundation = {1, 8};
    t.tableau = {9, 20};
    setFans(1);
    placePile(0, 81, 9);
    placeRun(1, 4, 5, 184, 51, 0);
    placeRun(5, 8, 5, 147, 51, 0);
    placePile(9, 5, 279);
    placeRun(10, 13, 12, 223, 51, 0);
    placeRun(14, 15, 157, 279, -152, -227);
    placeRun(16, 19, 12, 93, 51, 0);
    placePile(20, 157, 52);
    for (int p = 10; p <= 13; ++p) setStyle(p, 3);
    for (int p = 16; p <= 19; ++p) setStyle(p, 3);
    Rules& r = t.rules;
    r.dealTarget = 1;
    r.foundationCardsMovable = 1;
}

static bool differ(int cardA, int cardB) {
    return coloursDiffer(table.cards[cardA].suit, table.cards[cardB].suit);
}

// Aces alternate in colour along the first row; each King takes the colour the Ace below it lacks.
static void arrangeColours() {
    const int f1 = table.foundation.first;
    const int last = table.foundation.last;
    auto ace = [f1](int j) { return topCard(f1 + j); };
    if (differ(ace(0), ace(2))) {
        if (differ(ace(1), ace(2)))
            swapPlaces(ace(1), ace(2));
        else if (differ(ace(2), ace(3)))
            swapPlaces(ace(2), ace(3));
    }
    for (int j = 0; j < 4; ++j) {
        const int king = topCard(f1 + 4 + j);
        if (differ(king, ace(j))) continue;
        for (int q = f1 + 5 + j; q <= last; ++q) {
            const int other = topCard(q);
            if (differ(king, other)) swapPlaces(king, other);
        }
    }
}

void gothicCastleDeal() {
    const int f = table.foundation.first;
    placeRank(f, f + 3, Ace, true);
    placeRank(f + 4, table.foundation.last, King, true);
    arrangeColours();
    dealEven(table.tableau.first, table.tableau.last, 1, 0);
}

namespace {

// The foundations a tableau pile may feed: the corners any, the side rows the two in their column.
bool feeds(int source, int foundation) {
    switch (source) {
        case 9:
        case 14:
        case 15:
        case 20:
            return true;
        default:
            break;
    }
    if (source >= 10 && source <= 13) return foundation == source - 9 || foundation == source - 5;
    if (source >= 16 && source <= 19) return foundation == source - 15 || foundation == source - 11;
    return false;
}

}  // namespace

namespace {

// Whether the card from pile `source` goes onto pile t, which holds a card of the same suit: a
// foundation takes it alone from a pile that feeds it (Aces build up on the first four, Kings down on
// the others), the tableau up or down once the stock is dealt out. fits(rule, stopAtBase) is the rank
// rule onto t's top.
template <class Fits>
bool gothicTakes(int source, int t, bool foundation, int firstFoundation, int movingCount, bool stockEmpty,
                 Fits fits) {
    // 1.
    if (foundation && movingCount == 1 && feeds(source, t)) {
        const int rule = t <= firstFoundation + 3 ? RankUp : RankDown;
        if (fits(rule, true)) return true;
    }
    // 2.
    return !foundation && stockEmpty && fits(RankUpOrDown, false);
}

}  // namespace

int gothicCastleAccept() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0) return -1;
    const int source = table.cards[s].pile;
    if (t == source) return -1;
    const int top = topCard(t);
    if (top < 0 || table.cards[top].suit != table.cards[s].suit) return -1;
    if (!isFoundation(t) && !isTableau(t)) return -1;
    const bool stockEmpty = table.stockPile < 0 || table.piles[table.stockPile].count == 0;
    const bool stopAtBase = table.rules.wrapStopsAtBase != 0;
    const bool takes =
        gothicTakes(source, t, isFoundation(t), table.foundation.first, play.movingCount, stockEmpty,
                    [&](int rule, bool stop) { return rankFits(rule, s, top, stop && stopAtBase); });
    return takes ? t : -1;
}

namespace {

using core::Game;
using core::Move;
using core::Position;

bool gothicCastleAccepts(const Game& game, const Position& at, int card, int from, int count, int t) {
    const int top = at.top(t);
    if (t == from || top < 0 || game.suit[top] != game.suit[card]) return false;
    const bool foundation = game.foundation.has(t);
    if (!foundation && !game.tableau.has(t)) return false;
    const bool stockEmpty = game.stockPile < 0 || at.count(game.stockPile) == 0;
    const bool stopAtBase = game.rules.wrapStopsAtBase != 0;
    return gothicTakes(
        from, t, foundation, game.foundation.first, count, stockEmpty,
        [&](int rule, bool stop) { return core::rankFitsOn(game, at, rule, card, t, stop && stopAtBase); });
}

const core::Variant gothicCastle{gothicCastleAccepts, nullptr, nullptr, nullptr};

// The stock deals a card onto each tableau pile and gathers them back; eight foundations, no waste.
bool gothicCastleFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && r.dealTarget == 1 && r.stockTapMode == 0 && r.pickupRule == 0 &&
           game.waste.first < 0 && game.reserve.first < 0 && game.sideFoundation.first < 0 &&
           game.foundation.size() == 8 && game.tableau.first >= 0;
}

}  // namespace

// Which foundations a column feeds goes by its number.
const core::GameRules gothicCastleCore = {gothicCastleFits, core::movesBy<gothicCastle>, core::noSafeMove,
                                          core::applyBy<gothicCastle>, true};
