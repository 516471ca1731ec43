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

namespace {

constexpr std::uint8_t Empty = 0xFF;  // no card byte: indices stay below MaxCards

// The usual table, in one pass: each pile's count as the engine keeps it, each card at the place its
// order names. False when the table is not so (a card out of place, counts that disagree).
bool readPlaces(const Game& game, Position& at) {
    int total = 0;
    for (int p = 0; p < game.pileCount; ++p) {
        const int n = table.piles[p].count;
        if (n < 0 || total + n > MaxCards) return false;
        at.start[p] = static_cast<std::uint8_t>(total);
        total += n;
    }
    at.start[game.pileCount] = static_cast<std::uint8_t>(total);
    std::memset(at.card, Empty, static_cast<std::size_t>(total));
    int placed = 0;
    for (int c = 0; c < game.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (!card.dealt || card.pile < 0 || card.pile >= game.pileCount) continue;
        const int k = card.order;
        if (k < 0 || k >= at.count(card.pile)) return false;
        std::uint8_t& slot = at.card[at.start[card.pile] + k];
        if (slot != Empty) return false;
        slot = static_cast<std::uint8_t>(c | (card.faceUp ? FaceUp : 0));
        ++placed;
    }
    return placed == total;
}

}  // namespace

void read(const Game& game, Position& at) {
    at.redealsUsed = static_cast<std::int16_t>(table.redealsUsed);
    at.gameByte = game.moves && game.moves->readsGameByte ? table.rules.gameByte : 0;
    if (readPlaces(game, at)) return;
    // Each pile's cards by their order, whatever state the table is in: a pile whose orders are its
    // places is filled place by place; another is sorted, the lower index above among equal orders,
    // as topCard finds the top.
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
    game.cardW = table.cardW;
    game.cardH = table.cardH;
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
        game.place[c] = static_cast<std::uint8_t>(card.order >= 0 && card.order < MaxCards ? card.order : 0);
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
    // Every dealt card must sit at a place of its pile, each place held once, as the pile counts them;
    // where the tableau lies in rows, its cards keep their places as others leave.
    const bool rows = procs.hooks.tableauInRows;
    int counts[MaxPiles] = {};
    static bool held[MaxPiles][MaxCards];
    std::memset(held, 0, sizeof held);
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        // A card taken off the table (or not yet dealt) is in no pile; a dealt one must be in one.
        if (!card.dealt) continue;
        if (card.pile < 0 || card.pile >= table.pileCount) return false;
        const int places = rows && isTableau(card.pile) ? MaxCards : table.piles[card.pile].count;
        if (card.order < 0 || card.order >= places || held[card.pile][card.order])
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

void takeOff(Position& at, int pileCount, int p, int k) {
    const int i = at.start[p] + k, end = at.start[pileCount];
    std::memmove(at.card + i, at.card + i + 1, static_cast<std::size_t>(end - i - 1));
    for (int q = p + 1; q <= pileCount; ++q) at.start[q] = static_cast<std::uint8_t>(at.start[q] - 1);
}

int discarded(const Position& at, const Move& m, int* cards) {
    cards[0] = at.pile(m.from)[m.count] & CardBits;
    if (m.to == m.from && m.place == m.count) return 1;
    cards[1] = at.pile(m.to)[m.place] & CardBits;
    return 2;
}

void discard(Position& at, int pileCount, const Move& m) {
    const bool pair = !(m.to == m.from && m.place == m.count);
    // The later place first, so that the earlier keeps its place.
    if (pair && (m.to > m.from || (m.to == m.from && m.place > m.count))) {
        takeOff(at, pileCount, m.to, m.place);
        takeOff(at, pileCount, m.from, m.count);
    } else {
        takeOff(at, pileCount, m.from, m.count);
        if (pair) takeOff(at, pileCount, m.to, m.place);
    }
}

bool allHome(const Game& game, const Position& at) {
    int home = 0;
    for (int f = game.foundation.first; f >= 0 && f <= game.foundation.last; ++f) home += at.count(f);
    for (int f = game.sideFoundation.first; f >= 0 && f <= game.sideFoundation.last; ++f) home += at.count(f);
    return home == game.dealtCount;
}

int playOut(const Game& game, Position& at) {
    int moved = 0;
    for (;;) {
        const HomeMove m = nextHome(game, at, [&](int card, int count, int f) {
            return accepts(game, at, card, -1, count, f) ? f : -1;
        });
        if (m.card < 0) return moved;
        int from = -1;
        for (int p = game.tableau.first; p <= game.tableau.last && from < 0; ++p)
            if (placeOf(at, p, m.card) >= 0) from = p;
        moveGroup(at, game.pileCount, from, m.to, m.count);
        moved += m.count;
    }
}

int faceDownTops(const Game& game, const Position& at, int* out) {
    int n = 0;
    for (int p = 0; p < game.pileCount; ++p) {
        if (!turnsUpByItself(game, at, p)) continue;
        const int c = at.top(p);
        int i = n++;
        for (; i > 0 && out[i - 1] > c; --i) out[i] = out[i - 1];
        out[i] = c;
    }
    return n;
}

}  // namespace core
