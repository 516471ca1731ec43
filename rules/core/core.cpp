// SPDX-License-Identifier: GPL-3.0-or-later
// The move-level core's generic parts: a position read from the table, a group moved, the building rules.
#include "rules/core/core.h"

#include <algorithm>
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

bool validRunFrom(const Game& game, const Position& at, int p, int k) {
    const int n = at.count(p);
    const std::uint8_t* cards = at.pile(p);
    for (int i = k + 1; i < n; ++i) {
        const int upper = cards[i] & CardBits, lower = cards[i - 1] & CardBits;
        if (!(cards[i] & FaceUp) || !rankFits(game, game.rules.tableauRankRule, upper, lower) ||
            !suitFits(game, game.rules.tableauSuitRule, upper, lower))
            return false;
    }
    return true;
}

bool solved(const Game& game, const Position& at) {
    if (game.stockPile >= 0 && at.count(game.stockPile) > 0) return false;
    for (int p = game.waste.first; p >= 0 && p <= game.waste.last; ++p)
        if (at.count(p) > 0) return false;
    for (int p = game.reserve.first; p >= 0 && p <= game.reserve.last; ++p)
        if (at.count(p) > 0) return false;
    for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p) {
        for (int k = 0; k < at.count(p); ++k)
            if (!(at.pile(p)[k] & FaceUp)) return false;
        if (!validRunFrom(game, at, p, 0)) return false;
    }
    return true;
}

void turnUpTops(const Game& game, Position& at) {
    for (int p = 0; p < game.pileCount; ++p) {
        const int n = at.count(p);
        if (p != game.stockPile && n > 0) at.card[at.start[p + 1] - 1] |= FaceUp;
    }
}

ClassRange dealRange(const Game& game) {
    return game.rules.dealTarget == 1 ? game.tableau : game.waste;
}

void dealRound(const Game& game, Position& at) {
    const ClassRange range = dealRange(game);
    const int stock = game.stockPile;
    if (stock < 0 || range.first < 0) return;
    for (int p = range.first; p <= range.last; ++p)
        for (int i = 0; i < game.dealBatch && at.count(stock) > 0; ++i) {
            moveGroup(at, game.pileCount, stock, p, 1);
            at.card[at.start[p + 1] - 1] |= FaceUp;
        }
}

void gatherToStock(const Game& game, Position& at) {
    const ClassRange range = dealRange(game);
    const int stock = game.stockPile;
    if (stock < 0 || range.first < 0) return;
    // The gathered cards, in the order they go onto the stock.
    std::uint8_t gathered[MaxCards];
    int n = 0;
    int height = 0;
    for (int p = range.first; p <= range.last; ++p) height = std::max(height, at.count(p));
    for (int k = height - 1; k >= 0; --k) {
        const int first = n;
        for (int p = range.first; p <= range.last; ++p)
            if (k < at.count(p)) gathered[n++] = at.pile(p)[k] & CardBits;
        std::sort(gathered + first, gathered + n);
    }
    Position was = at;
    int next = 0;
    for (int p = 0; p < game.pileCount; ++p) {
        at.start[p] = static_cast<std::uint8_t>(next);
        if (range.has(p)) continue;
        std::memcpy(at.card + next, was.pile(p), static_cast<std::size_t>(was.count(p)));
        next += was.count(p);
        if (p == stock) {
            std::memcpy(at.card + next, gathered, static_cast<std::size_t>(n));
            next += n;
        }
    }
    at.start[game.pileCount] = static_cast<std::uint8_t>(next);
    ++at.redealsUsed;
}

bool applyStockMove(const Game& game, Position& at, const Move& move) {
    if (move.kind == MoveKind::Deal)
        dealRound(game, at);
    else if (move.kind == MoveKind::Redeal)
        gatherToStock(game, at);
    else
        return false;
    if (game.autoplay) turnUpTops(game, at);
    return true;
}

bool dealsToCome(const Game& game, const Position& at) {
    if (game.stockPile < 0) return false;
    return at.count(game.stockPile) > 0 || game.redealLimit == -1 || game.redealLimit - at.redealsUsed > 0;
}

int playOut(const Game& game, Position& at) {
    int moved = 0;
    for (;;) {
        int best = -1, bestFoundation = -1;
        for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p) {
            const int c = at.top(p);
            if (c < 0 || !(at.pile(p)[at.count(p) - 1] & FaceUp) || (best >= 0 && c > best)) continue;
            for (int f = game.foundation.first; f >= 0 && f <= game.foundation.last; ++f)
                if (foundationTakes(game, at, c, f)) {
                    best = c;
                    bestFoundation = f;
                    break;
                }
        }
        if (best < 0) return moved;
        int from = -1;
        for (int p = game.tableau.first; p <= game.tableau.last; ++p)
            if (at.top(p) == best) from = p;
        moveGroup(at, game.pileCount, from, bestFoundation, 1);
        ++moved;
    }
}

}  // namespace core
