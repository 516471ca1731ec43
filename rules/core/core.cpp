// SPDX-License-Identifier: GPL-3.0-or-later
// The move-level core's generic parts: a position read from the table, a group moved, the building rules.
#include "rules/core/core.h"

#include <cstring>

#include "engine/engine.h"
#include "rules/rules.h"

namespace core {

namespace {

PileClass classOf(int p) {
    if (p == table.stockPile) return PileClass::Stock;
    if (isFoundation(p)) return PileClass::Foundation;
    if (isWaste(p)) return PileClass::Waste;
    if (isTableau(p)) return PileClass::Tableau;
    if (isReserve(p)) return PileClass::Reserve;
    return PileClass::SideFoundation;
}

}  // namespace

void read(const Game& game, Position& at) {
    int byPlace[MaxPiles][MaxCards];
    int counts[MaxPiles] = {};
    for (int c = 0; c < game.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (!card.dealt || card.pile < 0 || card.pile >= game.pileCount) continue;
        if (card.order >= 0 && card.order < MaxCards) byPlace[card.pile][card.order] = c;
        ++counts[card.pile];
    }
    int next = 0;
    for (int p = 0; p < game.pileCount; ++p) {
        at.start[p] = static_cast<std::uint8_t>(next);
        for (int k = 0; k < counts[p]; ++k) {
            const int c = byPlace[p][k];
            at.card[next++] = static_cast<std::uint8_t>(c | (table.cards[c].faceUp ? FaceUp : 0));
        }
    }
    at.start[game.pileCount] = static_cast<std::uint8_t>(next);
    at.redealsUsed = static_cast<std::int16_t>(table.redealsUsed);
}

bool playsGenerically(const GameHooks& h, bool pilePushing) {
    // Every hook the engine asks: a new one must be named here before a game with it can count as plain.
    // Twelve pointers and two runs of flags, each run padded to a pointer (8 bytes natively, 4 in the
    // browser build).
    static_assert(sizeof(GameHooks) == 12 * sizeof(void*) + 2 * alignof(void*), "a new hook: name it here");
    return !pilePushing && !h.accept && !h.acceptRegroup && !h.tap && !h.afterMove && !h.afterTapMove &&
           !h.pushRule && !h.isWon && !h.beforeStockRedeal && !h.gatherForRedeal && !h.dealButton &&
           !h.showReshapedDrag && !h.tapSendsColumnTop && !h.placeCard && !h.tableauInRows &&
           !h.highlightsRun && !h.reserveOpen;
}

bool load(Game& game, Position& at) {
    const int g = table.game;
    if (g < 0 || g >= GameCount || !activeGameProcs) return false;
    const GameProcs& procs = activeGameProcs[g];
    const GameRules* rules = procs.core;
    if (!rules && playsGenerically(procs.hooks, table.afterMoveRule != 0)) rules = &genericRules;
    if (!rules) return false;
    if (table.cardCount > MaxCards || table.pileCount > MaxPiles) return false;
    game.pileCount = table.pileCount;
    game.cardCount = table.cardCount;
    for (int p = 0; p < game.pileCount; ++p) {
        const Pile& pile = table.piles[p];
        game.pileClass[p] = classOf(p);
        game.rankRule[p] = pile.rankRule;
        game.suitRule[p] = pile.suitRule;
        game.baseRank[p] = static_cast<std::int8_t>(pile.baseRank);
    }
    // Every dealt card must sit at a place of its pile, each place held once, as the pile counts them.
    int counts[MaxPiles] = {};
    static bool held[MaxPiles][MaxCards];
    std::memset(held, 0, sizeof held);
    game.dealtCount = 0;
    for (int c = 0; c < game.cardCount; ++c) {
        const Card& card = table.cards[c];
        game.suit[c] = static_cast<std::uint8_t>(card.suit);
        game.rank[c] = static_cast<std::uint8_t>(card.rank);
        // A card taken off the table (or not yet dealt) is in no pile; a dealt one must be in one.
        if (!card.dealt) continue;
        if (card.pile < 0 || card.pile >= game.pileCount) return false;
        if (card.order < 0 || card.order >= table.piles[card.pile].count || held[card.pile][card.order])
            return false;
        held[card.pile][card.order] = true;
        ++counts[card.pile];
        ++game.dealtCount;
    }
    for (int p = 0; p < game.pileCount; ++p)
        if (counts[p] != table.piles[p].count) return false;
    game.foundation = table.foundation;
    game.tableau = table.tableau;
    game.reserve = table.reserve;
    game.waste = table.waste;
    game.sideFoundation = table.sideFoundation;
    game.stockPile = table.stockPile;
    game.dealBatch = table.dealBatch;
    game.redealLimit = table.redealLimit;
    game.rules = table.rules;
    game.foundationBase = table.foundationBase;
    game.autoplay = autoplayActive();
    game.moves = rules;
    if (!game.moves->fits(game)) return false;
    read(game, at);
    return true;
}

void moveGroup(Position& at, int pileCount, int from, int to, int n) {
    if (n <= 0 || from == to) return;
    std::uint8_t group[MaxCards];
    const int end = at.start[from + 1];
    std::memcpy(group, at.card + end - n, static_cast<std::size_t>(n));
    if (from < to) {
        // The cards between close up to the left; the group lands at the end of `to`.
        const int stop = at.start[to + 1];
        std::memmove(at.card + end - n, at.card + end, static_cast<std::size_t>(stop - end));
        std::memcpy(at.card + stop - n, group, static_cast<std::size_t>(n));
        for (int p = from + 1; p <= to; ++p) at.start[p] = static_cast<std::uint8_t>(at.start[p] - n);
    } else {
        const int stop = at.start[to + 1];
        std::memmove(at.card + stop + n, at.card + stop, static_cast<std::size_t>(end - n - stop));
        std::memcpy(at.card + stop, group, static_cast<std::size_t>(n));
        for (int p = to + 1; p <= from; ++p) at.start[p] = static_cast<std::uint8_t>(at.start[p] + n);
    }
    (void)pileCount;
}

bool foundationTakes(const Game& game, const Position& at, int card, int f) {
    const int top = at.top(f);
    if (top < 0) return game.rank[card] == game.foundationBase;
    if (game.rules.wrapStopsAtBase && game.rank[at.pile(f)[0] & CardBits] == game.rank[card]) return false;
    return suitFits(game, game.suitRule[f], card, top) && rankFits(game, game.rankRule[f], card, top);
}

bool allHome(const Game& game, const Position& at) {
    int home = 0;
    for (int f = game.foundation.first; f >= 0 && f <= game.foundation.last; ++f) home += at.count(f);
    for (int f = game.sideFoundation.first; f >= 0 && f <= game.sideFoundation.last; ++f) home += at.count(f);
    return home == game.dealtCount;
}

}  // namespace core
