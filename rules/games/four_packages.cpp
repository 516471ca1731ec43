// SPDX-License-Identifier: GPL-3.0-or-later
// Four Packages: ten foundations, each starting one rank above the tableau card beside it.
#include "engine/engine.h"
#include "rules/games/games.h"

void fourPackagesLayout() {
    Table& t = table;
    setCounters(2, 22, 0, 3);
    t.stockPile = 0;
    t.waste = {1, 1};
    t.tableau = {2, 11};
    t.foundation = {12, 21};
    setFans(1);
    placePile(0, 155, 164);
    placePile(1, 155, 126);
    placeRun(2, 11, 3, 289, 0, -32);
    placeRun(12, 21, 59, 289, 0, -32);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -4;
    r.wrapStopsAtBase = 0;
    r.tableauSourceRule = 1;
}

void fourPackagesDeal() {
    Table& t = table;
    dealEven(t.tableau.first, t.tableau.last, 1, 0);
    restToStock();
    for (int i = 0; i < t.foundation.size(); ++i) {
        const int card = topCard(t.tableau.first + i);
        t.piles[t.foundation.first + i].baseRank = (t.cards[card].rank + 1) % 13;
    }
}

namespace {

// Another Ace of this card's suit already lies on some foundation.
bool aceOfSuitHome(int card) {
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& other = table.cards[c];
        if (c != card && other.dealt && other.rank == Ace && other.suit == table.cards[card].suit &&
            other.pile >= 0 && isFoundation(other.pile))
            return true;
    }
    return false;
}

// A foundation builds on the card of its own column (`against` holds a card, `builds` by the
// foundation's rules onto it) but is never fed from that column; each suit takes one Ace.
bool homeTakes(int source, int t, bool fromWaste, bool fromTableau, bool againstHolds, bool builds, bool ace,
               bool aceHome) {
    const bool fromOk = fromWaste || (fromTableau && t != source + 10);
    return againstHolds && fromOk && builds && !(ace && aceHome);
}

// The pile whose bottom card follows a card gone home from column `source`: the column's feed pile,
// -1 none.
int feedOf(int source, int target, bool fromTableau, bool toFoundation, int pileCount) {
    if (target < 0 || source < 0 || !fromTableau || !toFoundation) return -1;
    return source + 10 < pileCount ? source + 10 : -1;
}

// Won with one Ace left alone in each of four columns and every other card home (outAreColumnAces:
// every card off the foundations is an Ace in a column).
template <class Count>
bool wonWith(const ClassRange& tableau, Count count, bool outAreColumnAces) {
    int single = 0;
    for (int p = tableau.first; p >= 0 && p <= tableau.last; ++p) {
        if (count(p) > 1) return false;
        if (count(p) == 1) ++single;
    }
    return single == 4 && outAreColumnAces;
}

}  // namespace

int fourPackagesAccept() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0) return -1;
    const int source = table.cards[s].pile;
    if (t == source) return -1;
    if (isFoundation(t)) {
        int against = topCard(t);
        if (against < 0) against = topCard(t - 10);
        const Pile& f = table.piles[t];
        const bool builds = against >= 0 && suitFits(f.suitRule, s, against) &&
                            rankFits(f.rankRule, s, against, table.rules.wrapStopsAtBase != 0);
        const bool ace = table.cards[s].rank == Ace;
        if (homeTakes(source, t, source == table.waste.first, isTableau(source), against >= 0, builds, ace,
                      ace && aceOfSuitHome(s)))
            return t;
    }
    return defaultTableauTest() ? t : -1;
}

// A card gone home from a column is followed by the bottom card of the column's feed pile; each
// foundation's start rank follows the top card of its column.
void fourPackagesAfterMove(int target, int source) {
    bool changed = false;
    const int feed = feedOf(source, target, source >= 0 && isTableau(source),
                            target >= 0 && isFoundation(target), table.pileCount);
    if (target >= 0 && source >= 0 && isTableau(source) && isFoundation(target)) {
        if (feed >= 0 && table.piles[feed].count > 0) {
            // The bottom card leaves alone: the cards above it close up one place.
            int bottom = -1;
            for (int c = 0; c < table.cardCount; ++c)
                if (table.cards[c].dealt && table.cards[c].pile == feed && table.cards[c].order == 0)
                    bottom = c;
            if (bottom >= 0) {
                play.selected = bottom;
                const CardGeometry& g = table.geometry[table.cards[bottom].style];
                lift(table.cards[bottom].x + g.width / 2, table.cards[bottom].y + g.height / 2);
                for (int c = 0; c < table.cardCount; ++c)
                    if (c != bottom && table.cards[c].pile == feed) table.cards[c].moving = 0;
                play.movingCount = 1;
                flyGroup(target, true);
                for (int c = 0; c < table.cardCount; ++c)
                    if (table.cards[c].dealt && table.cards[c].pile == feed) --table.cards[c].order;
                relayoutCards();
            }
        }
        changed = true;
    }
    if (changed || (target >= 0 && isTableau(target))) {
        for (int f = table.foundation.first; f >= 0 && f <= table.foundation.last; ++f) {
            const int top = topCard(f - 10);
            table.piles[f].baseRank = top < 0 ? 13 : (table.cards[top].rank + 1) % 13;
        }
        redrawTable();
    }
}

bool fourPackagesWon() {
    bool outAreColumnAces = true;
    for (int c = 0; c < table.cardCount && outAreColumnAces; ++c) {
        const Card& card = table.cards[c];
        if (card.pile >= 0 && isFoundation(card.pile)) continue;
        outAreColumnAces = card.rank == Ace && card.pile >= 0 && isTableau(card.pile);
    }
    return wonWith(
        table.tableau, [](int p) { return table.piles[p].count; }, outAreColumnAces);
}

namespace {

using core::Game;
using core::Move;
using core::Position;

bool fourPackagesAccepts(const Game& game, const Position& at, int card, int from, int count, int t) {
    if (t == from) return false;
    if (!game.foundation.has(t)) return core::accepts(game, at, card, from, count, t);
    const int againstPile = at.count(t) > 0 ? t : t - 10;
    const bool againstHolds = againstPile >= 0 && at.count(againstPile) > 0;
    const bool builds =
        againstHolds && core::suitFits(game, game.suitRule[t], card, at.top(againstPile)) &&
        core::rankFitsOn(game, at, game.rankRule[t], card, againstPile, game.rules.wrapStopsAtBase != 0);
    const bool ace = game.rank[card] == Ace;
    bool aceHome = false;
    for (int f = game.foundation.first; ace && f <= game.foundation.last && !aceHome; ++f)
        for (int k = 0; k < at.count(f) && !aceHome; ++k) {
            const int c = at.pile(f)[k] & core::CardBits;
            aceHome = c != card && game.rank[c] == Ace && game.suit[c] == game.suit[card];
        }
    return homeTakes(from, t, from == game.waste.first, game.tableau.has(from), againstHolds, builds, ace,
                     aceHome);
}

// The feed pile's bottom card after the card that went home.
void feedHome(const Game& game, Position& at, const Move& m) {
    const int feed =
        feedOf(m.from, m.to, game.tableau.has(m.from), game.foundation.has(m.to), game.pileCount);
    const int n = feed >= 0 ? at.count(feed) : 0;
    if (n == 0) return;
    // The whole pile over, then all but its bottom card back in their order.
    core::moveGroup(at, game.pileCount, feed, m.to, n);
    core::moveGroup(at, game.pileCount, m.to, feed, n - 1);
}

bool fourPackagesWonAt(const Game& game, const Position& at) {
    bool outAreColumnAces = true;
    for (int p = 0; p < game.pileCount && outAreColumnAces; ++p) {
        if (game.foundation.has(p)) continue;
        for (int k = 0; k < at.count(p) && outAreColumnAces; ++k)
            outAreColumnAces = game.tableau.has(p) && game.rank[at.pile(p)[k] & core::CardBits] == Ace;
    }
    return wonWith(
        game.tableau, [&](int p) { return at.count(p); }, outAreColumnAces);
}

const core::Variant fourPackages{fourPackagesAccepts, feedHome, nullptr, fourPackagesWonAt};

// The stock turned onto one waste; ten columns and the ten foundations beside them.
bool fourPackagesFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && r.dealTarget == 0 && r.stockTapMode == 0 && r.pickupRule == 0 &&
           game.waste.size() == 1 && game.reserve.first < 0 && game.sideFoundation.first < 0 &&
           game.foundation.size() == 10 && game.tableau.size() == 10 &&
           game.foundation.first == game.tableau.first + 10;
}

}  // namespace

// Each foundation goes with the column beside it by number.
const core::GameRules fourPackagesCore = {fourPackagesFits, core::movesBy<fourPackages>, core::noSafeMove,
                                          core::applyBy<fourPackages>, true};
