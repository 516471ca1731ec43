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
    // Each pile's cards by their order, whatever state the table is in: a pile whose orders are its
    // places (as they are between moves) is filled place by place; another is sorted, the lower index
    // above among equal orders, as topCard finds the top.
    constexpr std::uint8_t Empty = 0xFF;  // no card byte: indices stay below MaxCards
    int counts[MaxPiles + 1] = {};
    for (int c = 0; c < game.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (card.dealt && card.pile >= 0 && card.pile < game.pileCount) ++counts[card.pile + 1];
    }
    for (int p = 0; p < game.pileCount; ++p) {
        at.start[p] = static_cast<std::uint8_t>(counts[p]);
        counts[p + 1] += counts[p];
    }
    at.start[game.pileCount] = static_cast<std::uint8_t>(counts[game.pileCount]);
    std::memset(at.card, Empty, static_cast<std::size_t>(at.start[game.pileCount]));
    bool unordered[MaxPiles] = {};
    bool anyUnordered = false;
    for (int c = 0; c < game.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (!card.dealt || card.pile < 0 || card.pile >= game.pileCount) continue;
        const int p = card.pile, k = card.order;
        if (k < 0 || k >= at.count(p) || at.card[at.start[p] + k] != Empty) {
            unordered[p] = anyUnordered = true;
            continue;
        }
        at.card[at.start[p] + k] = static_cast<std::uint8_t>(c | (card.faceUp ? FaceUp : 0));
    }
    for (int p = 0; anyUnordered && p < game.pileCount; ++p) {
        if (!unordered[p]) continue;
        std::uint8_t* pile = at.card + at.start[p];
        int n = 0;
        for (int c = 0; c < game.cardCount; ++c) {
            const Card& card = table.cards[c];
            if (!card.dealt || card.pile != p) continue;
            int k = n++;
            while (k > 0 && table.cards[pile[k - 1] & CardBits].order >= card.order) {
                pile[k] = pile[k - 1];
                --k;
            }
            pile[k] = static_cast<std::uint8_t>(c | (card.faceUp ? FaceUp : 0));
        }
    }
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

void describe(Game& game) {
    game.pileCount = table.pileCount;
    game.cardCount = table.cardCount;
    for (int p = 0; p < game.pileCount; ++p) {
        const Pile& pile = table.piles[p];
        game.pileClass[p] = classOf(p);
        game.rankRule[p] = pile.rankRule;
        game.suitRule[p] = pile.suitRule;
        game.baseRank[p] = static_cast<std::int8_t>(pile.baseRank);
    }
    game.dealtCount = 0;
    for (int c = 0; c < game.cardCount; ++c) {
        const Card& card = table.cards[c];
        game.suit[c] = static_cast<std::uint8_t>(card.suit);
        game.rank[c] = static_cast<std::uint8_t>(card.rank);
        game.dealtCount += card.dealt ? 1 : 0;
    }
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
    game.moves = nullptr;
}

namespace {
const TableView* heldView = nullptr;
}  // namespace

void readTable(TableView& view) {
    describe(view.game);
    read(view.game, view.at);
}

const TableView& viewTable() {
    if (heldView) return *heldView;
    static TableView view;
    readTable(view);
    return view;
}

void holdView(const TableView* view) {
    heldView = view;
}

bool load(Game& game, Position& at) {
    const int g = table.game;
    if (g < 0 || g >= GameCount || !activeGameProcs) return false;
    const GameProcs& procs = activeGameProcs[g];
    const GameRules* rules = procs.core;
    if (!rules && playsGenerically(procs.hooks, table.afterMoveRule != 0)) rules = &genericRules;
    if (!rules) return false;
    if (table.cardCount > MaxCards || table.pileCount > MaxPiles) return false;
    // Every dealt card must sit at a place of its pile, each place held once, as the pile counts them.
    int counts[MaxPiles] = {};
    static bool held[MaxPiles][MaxCards];
    std::memset(held, 0, sizeof held);
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        // A card taken off the table (or not yet dealt) is in no pile; a dealt one must be in one.
        if (!card.dealt) continue;
        if (card.pile < 0 || card.pile >= table.pileCount) return false;
        if (card.order < 0 || card.order >= table.piles[card.pile].count || held[card.pile][card.order])
            return false;
        held[card.pile][card.order] = true;
        ++counts[card.pile];
    }
    for (int p = 0; p < table.pileCount; ++p)
        if (counts[p] != table.piles[p].count) return false;
    describe(game);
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

void gather(const Game& game, Position& at, const ClassRange& range, int to) {
    if (range.first < 0) return;
    int highest = -1;
    for (int p = range.first; p <= range.last; ++p) highest = std::max(highest, at.count(p) - 1);
    for (int k = highest; k >= 0; --k) {
        // Of one place, the cards by index: each taken out of its pile as it is found.
        for (;;) {
            int pick = -1, pickPile = -1;
            for (int p = range.first; p <= range.last; ++p) {
                if (p == to || at.count(p) != k + 1) continue;
                const int c = at.top(p);
                if (pick < 0 || c < pick) {
                    pick = c;
                    pickPile = p;
                }
            }
            if (pick < 0) break;
            moveGroup(at, game.pileCount, pickPile, to, 1);
            at.card[at.start[to + 1] - 1] &= CardBits;
        }
    }
}

bool foundationTakes(const Game& game, const Position& at, int card, int f) {
    const int top = at.top(f);
    if (top < 0) return game.rank[card] == game.foundationBase;
    if (game.rules.wrapStopsAtBase && game.rank[at.pile(f)[0] & CardBits] == game.rank[card]) return false;
    return suitFits(game, game.suitRule[f], card, top) && rankFits(game, game.rankRule[f], card, top);
}

bool tableauTakes(const Game& game, const Position& at, int card, int from, int t) {
    if (!game.tableau.has(t)) return false;
    const Rules& r = game.rules;
    const bool fromReserveOrWaste = game.reserve.has(from) || game.waste.has(from);
    const int n = at.count(t);
    if (n > 0) {
        if (r.tableauSourceRule != 0 && !(fromReserveOrWaste && r.tableauSourceRule == 2)) return false;
        if (!(at.pile(t)[n - 1] & FaceUp)) return false;
        const int top = at.pile(t)[n - 1] & CardBits;
        return suitFits(game, r.tableauSuitRule, card, top) && rankFits(game, r.tableauRankRule, card, top);
    }
    bool ok = r.emptyTableauRule == -2 || (r.emptyTableauRule == -4 && from >= 0 && from == game.waste.first) ||
              game.rank[card] == r.emptyTableauRank;
    switch (r.emptyTableauRule) {
        case -7:
            if (fromReserveOrWaste) ok = true;
            break;
        case -6: {
            if (game.reserve.has(from)) {
                ok = true;
            } else {
                bool reserveHolds = false;
                for (int p = game.reserve.first; p >= 0 && p <= game.reserve.last; ++p)
                    if (at.count(p) > 0) reserveHolds = true;
                ok = !reserveHolds;
            }
            break;
        }
        case -8: {
            const int stock = game.stockPile >= 0 ? at.count(game.stockPile) : 0;
            if (stock == 0 && (game.redealLimit == at.redealsUsed ||
                               (game.waste.first >= 0 && at.count(game.waste.first) == 0)))
                ok = true;
            break;
        }
        default:
            break;
    }
    return ok;
}

bool accepts(const Game& game, const Position& at, int card, int from, int count, int t) {
    if (game.foundation.has(t) && count == 1 && foundationTakes(game, at, card, t)) return true;
    if (tableauTakes(game, at, card, from, t)) return true;
    return game.rules.emptyReserveTakesAny && game.reserve.has(t) && at.count(t) == 0 && count == 1;
}

bool runFrom(const Game& game, const Position& at, int p, int k, int suitRule, int rankRule) {
    const std::uint8_t* pile = at.pile(p);
    for (int i = k + 1; i < at.count(p); ++i) {
        const int upper = pile[i] & CardBits, lower = pile[i - 1] & CardBits;
        if (!(pile[i] & FaceUp) || !rankFits(game, rankRule, upper, lower) || !suitFits(game, suitRule, upper, lower))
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
        if (!tableauRunFrom(game, at, p, 0)) return false;
    }
    return true;
}

bool allHome(const Game& game, const Position& at) {
    int home = 0;
    for (int f = game.foundation.first; f >= 0 && f <= game.foundation.last; ++f) home += at.count(f);
    for (int f = game.sideFoundation.first; f >= 0 && f <= game.sideFoundation.last; ++f) home += at.count(f);
    return home == game.dealtCount;
}

}  // namespace core
