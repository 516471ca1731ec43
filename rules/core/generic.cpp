// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's generic rules over a position: the rule predicates every game shares (the default
// acceptance, a valid run, a solved deal), the generic tap's lifts, the stock dealt and gathered again,
// turn-ups, the Autoplay's turn-ups and play-out, the win.
#include <cstring>

#include "rules/core/core.h"

namespace core {

namespace {

bool faceUp(const Position& at, int p, int k) {
    return (at.pile(p)[k] & FaceUp) != 0;
}

int cardOf(const Position& at, int p, int k) {
    return at.pile(p)[k] & CardBits;
}

}  // namespace

bool genericFits(const Game& game) {
    // The stock deals to one waste pile and gathers it again; side foundations and the tableau as a
    // deal's target are the rules of games with moves of their own.
    if (game.sideFoundation.first >= 0) return false;
    if (game.stockPile >= 0 && (game.rules.dealTarget != 0 || game.waste.size() != 1)) return false;
    if (game.rules.stockTapMode != 0) return false;
    // Where any face-up card lifts the cards above it, columns grow past the play area's edge, where
    // only a pan brings them in reach of a tap: such lines could not be written as taps.
    if (game.rules.pickupRule == 2) return false;
    if (game.waste.first >= 0 && game.foundation.has(game.waste.first)) return false;
    return game.foundation.first >= 0;
}

// The shared rule predicates stand beside the generic moves, which ask them most: written here once,
// inline for the moves, behind the core's functions for everyone else.
namespace {

bool takesHome(const Game& game, const Position& at, int card, int f) {
    const int top = at.top(f);
    if (top < 0) return game.rank[card] == game.foundationBase;
    if (game.rules.wrapStopsAtBase && game.rank[at.pile(f)[0] & CardBits] == game.rank[card]) return false;
    return suitFits(game, game.suitRule[f], card, top) && rankFits(game, game.rankRule[f], card, top);
}

bool columnTakes(const Game& game, const Position& at, int card, int from, int t) {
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

bool defaultTakes(const Game& game, const Position& at, int card, int from, int count, int t) {
    if (game.foundation.has(t) && count == 1 && takesHome(game, at, card, t)) return true;
    if (columnTakes(game, at, card, from, t)) return true;
    return game.rules.emptyReserveTakesAny && game.reserve.has(t) && at.count(t) == 0 && count == 1;
}

}  // namespace

bool foundationTakes(const Game& game, const Position& at, int card, int f) {
    return takesHome(game, at, card, f);
}

bool tableauTakes(const Game& game, const Position& at, int card, int from, int t) {
    return columnTakes(game, at, card, from, t);
}

bool accepts(const Game& game, const Position& at, int card, int from, int count, int t) {
    return defaultTakes(game, at, card, from, count, t);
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

bool redealsRemain(const Game& game, const Position& at) {
    return game.redealLimit == -1 || game.redealLimit - at.redealsUsed > 0;
}

Tap tapDoes(const Game& game, const Position& at, int p, int k) {
    const int n = at.count(p);
    if (p == game.stockPile) return Tap::Deal;
    if (k < 0 || k >= n) return Tap::Nothing;
    const bool top = k == n - 1;
    // By the class ranges, not the pile's one class: a pile may be waste and foundation at once.
    if (top && (game.waste.has(p) || (game.rules.foundationCardsMovable && game.foundation.has(p)))) return Tap::Lift;
    if (top && game.reserve.has(p)) return faceUp(at, p, k) ? Tap::Lift : Tap::TurnUp;
    if (!game.tableau.has(p)) return Tap::Nothing;
    if (!faceUp(at, p, k)) return top ? Tap::TurnUp : Tap::Nothing;
    switch (game.rules.pickupRule) {
        case 1:
            return top || tableauRunFrom(game, at, p, k) ? Tap::Lift : Tap::Nothing;
        case 2:
            return Tap::Lift;
        default:
            return top ? Tap::Lift : Tap::Nothing;
    }
}

int stockDeal(const Game& game, const Position& at, int mode, std::uint8_t* to) {
    const ClassRange range = dealRange(game);
    const int stock = game.stockPile;
    bool got[MaxPiles] = {};
    auto nextEmpty = [&](int from) {
        for (int p = from; range.first >= 0 && p <= range.last; ++p)
            if (at.count(p) == 0 && !got[p]) return p;
        return -1;
    };
    const bool toEmpty = mode == 1 || mode == 2;
    if (toEmpty && nextEmpty(range.first) < 0) return -1;
    if (stock < 0 || range.first < 0) return 0;
    int n = 0, target = range.first, given = 0;  // given: cards the current target has had
    for (int i = 0; i < at.count(stock) && target >= 0 && target <= range.last; ++i) {
        if (toEmpty && given == 0) {
            target = nextEmpty(target);
            if (target < 0) break;
        }
        to[n++] = static_cast<std::uint8_t>(target);
        got[target] = true;
        if (mode == 2) break;
        if (++given >= game.dealBatch) {
            given = 0;
            ++target;
        }
    }
    return n;
}

namespace {

// What makes two piles alike for the rules: their class and their own building rules.
int likeness(const Game& game, int p) {
    return static_cast<int>(game.pileClass[p]) << 24 | game.rankRule[p] << 16 | game.suitRule[p] << 8 |
           static_cast<std::uint8_t>(game.baseRank[p]);
}

int cardsIn(const Position& at, const ClassRange& r) {
    int n = 0;
    for (int p = r.first; p >= 0 && p <= r.last; ++p) n += at.count(p);
    return n;
}

bool acceptsOf(const Game& game, const Position& at, int card, int from, int count, int t, const Variant& v) {
    return v.accepts ? v.accepts(game, at, card, from, count, t) : defaultTakes(game, at, card, from, count, t);
}

int movesOf(const Game& game, const Position& at, Move* out, const Variant& variant) {
    int n = 0;
    auto add = [&](int from, int to, int count, MoveKind kind) {
        if (n < MaxMoves)
            out[n++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                        static_cast<std::uint8_t>(count), kind};
    };
    const int stock = game.stockPile;
    if (stock >= 0) {
        const ClassRange range = dealRange(game);
        // A redeal that gathers nothing only spends a pass.
        const int gathered = cardsIn(at, range) + (variant.gatherForRedeal ? cardsIn(at, game.tableau) : 0);
        if (at.count(stock) > 0)
            add(stock, range.first, 0, MoveKind::Deal);
        else if (redealsRemain(game, at) && gathered > 0)
            add(stock, stock, 0, MoveKind::Redeal);
    }
    // Where a pile's place counts, no empty pile is like another.
    const bool alike = !game.moves || !game.moves->placesCount;
    for (int from = 0; from < game.pileCount; ++from) {
        const int count = at.count(from);
        if (count == 0 || from == stock) continue;
        if (!faceUp(at, from, count - 1)) {
            if (tapDoes(game, at, from, count - 1) == Tap::TurnUp) add(from, from, 0, MoveKind::TurnUp);
            continue;
        }
        // The groups a tap lifts, each foot lower down the pile.
        for (int k = 1; k <= count; ++k) {
            const int foot = count - k;
            if (tapDoes(game, at, from, foot) != Tap::Lift) break;
            const int card = cardOf(at, from, foot);
            // Of empty piles alike only the first is offered; a whole pile onto an empty one like it
            // only renames them.
            int offered[MaxPiles];
            int offeredCount = 0;
            for (int t = 0; t < game.pileCount; ++t) {
                if (t == from || t == stock) continue;
                const bool empty = alike && at.count(t) == 0;
                const int like = likeness(game, t);
                if (empty) {
                    if (k == count && like == likeness(game, from)) continue;
                    bool seen = false;
                    for (int i = 0; i < offeredCount && !seen; ++i) seen = offered[i] == like;
                    if (seen) continue;
                }
                if (!acceptsOf(game, at, card, from, k, t, variant)) continue;
                if (empty) offered[offeredCount++] = like;
                add(from, t, k, MoveKind::Group);
            }
        }
    }
    return n;
}

}  // namespace

void turnUpTops(const Game& game, Position& at) {
    for (int p = 0; p < game.pileCount; ++p)
        if (turnsUpByItself(game, at, p)) at.card[at.start[p + 1] - 1] |= FaceUp;
}

void dealOne(const Game& game, Position& at, int from, int to) {
    moveGroup(at, game.pileCount, from, to, 1);
    at.card[at.start[to + 1] - 1] |= FaceUp;
}

namespace {

// The play-out of a solved deal, each move by the game's acceptance and with its own steps after it.
int playOutOf(const Game& game, Position& at, const Variant& variant) {
    auto pileOf = [&](int card) {
        for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p)
            if (placeOf(at, p, card) >= 0) return p;
        return -1;
    };
    int moved = 0;
    for (;;) {
        const HomeMove h = nextHome(game, at, [&](int card, int count, int f) {
            return acceptsOf(game, at, card, pileOf(card), count, f, variant) ? f : -1;
        });
        if (h.card < 0) return moved;
        const Move m{static_cast<std::uint8_t>(pileOf(h.card)), static_cast<std::uint8_t>(h.to),
                     static_cast<std::uint8_t>(h.count), MoveKind::Group};
        moveGroup(at, game.pileCount, m.from, m.to, m.count);
        if (variant.afterGroup) variant.afterGroup(game, at, m);
        moved += h.count;
    }
}

bool applyOf(const Game& game, Position& at, const Move& m, const Variant& variant) {
    switch (m.kind) {
        case MoveKind::Deal:
            dealStock(game, at, game.rules.stockTapMode);
            break;
        case MoveKind::Redeal:
            if (variant.gatherForRedeal) variant.gatherForRedeal(game, at);
            // The piles dealt onto gathered again, face down: one waste's top becomes the stock's foot.
            gather(game, at, dealRange(game), m.from);
            ++at.redealsUsed;
            break;
        case MoveKind::Discard:
            break;
        case MoveKind::TurnUp:
            at.card[at.start[m.from + 1] - 1] |= FaceUp;
            break;
        case MoveKind::Group:
            moveGroup(at, game.pileCount, m.from, m.to, m.count);
            if (variant.afterGroup) variant.afterGroup(game, at, m);
            // The end of a move asks for the win, the play-out of a solved deal first.
            if (game.autoplay && solved(game, at)) playOutOf(game, at, variant);
            if (variant.isWon ? variant.isWon(game, at) : allHome(game, at)) return true;
            break;
    }
    if (game.autoplay) turnUpTops(game, at);
    return false;
}

int genericMoves(const Game& game, const Position& at, Move* out) {
    return movesOf(game, at, out, Variant{});
}

bool genericApply(const Game& game, Position& at, const Move& m) {
    return applyOf(game, at, m, Variant{});
}

}  // namespace

void dealStock(const Game& game, Position& at, int mode) {
    std::uint8_t to[MaxCards];
    const int n = stockDeal(game, at, mode, to);
    for (int i = 0; i < n; ++i) dealOne(game, at, game.stockPile, to[i]);
}

int variantMoves(const Game& game, const Position& at, Move* out, const Variant& variant) {
    return movesOf(game, at, out, variant);
}

bool variantApply(const Game& game, Position& at, const Move& move, const Variant& variant) {
    return applyOf(game, at, move, variant);
}

int noSafeMove(const Game&, const Position&, const Move*, int) {
    return -1;
}

int safeHomeMove(const Game& game, const Position& at, const Move* moves, int count) {
    const int decks = (game.cardCount + 51) / 52;
    bool home[MaxCards] = {};
    for (int f = game.foundation.first; f <= game.foundation.last; ++f)
        for (int k = 0; k < at.count(f); ++k) home[cardOf(at, f, k)] = true;
    bool onTable[MaxCards] = {};
    for (int p = 0; p < game.pileCount; ++p)
        for (int k = 0; k < at.count(p); ++k) onTable[cardOf(at, p, k)] = true;
    const Rules& r = game.rules;
    for (int i = 0; i < count; ++i) {
        const Move& m = moves[i];
        if (m.kind != MoveKind::Group || game.pileClass[m.to] != PileClass::Foundation) continue;
        // Foundations of one suit each, as many as suits in all the decks: no other card could want
        // the place, and a twin finds the same place on its suit's other foundation.
        if (game.suitRule[m.to] != SuitSame || game.foundation.size() != 4 * decks) continue;
        const PileClass from = game.pileClass[m.from];
        if (from != PileClass::Tableau && from != PileClass::Reserve) continue;
        const int c = at.top(m.from);
        bool needed = false;
        for (int x = 0; x < game.cardCount && !needed; ++x)
            needed = onTable[x] && !home[x] && x != c && rankFits(game, r.tableauRankRule, x, c) &&
                     suitFits(game, r.tableauSuitRule, x, c);
        if (!needed) return i;
    }
    return -1;
}

// With one deck, where no twin could want a card's place: the safe home move of safeHomeMove.
int genericSafeMove(const Game& game, const Position& at, const Move* moves, int count) {
    return game.cardCount > 52 ? -1 : safeHomeMove(game, at, moves, count);
}

const GameRules genericRules = {genericFits, genericMoves, genericSafeMove, genericApply, false};
const GameRules genericTwoDeckRules = {genericFits, genericMoves, safeHomeMove, genericApply, false};

}  // namespace core
