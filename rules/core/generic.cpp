// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's generic rules over a position: the generic tap's lifts, the default acceptance, the
// stock dealt and gathered again, turn-ups, the Autoplay's turn-ups and play-out, the win.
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

namespace {

// What makes two piles alike for the rules: their class and their own building rules.
int likeness(const Game& game, int p) {
    return static_cast<int>(game.pileClass[p]) << 24 | game.rankRule[p] << 16 | game.suitRule[p] << 8 |
           static_cast<std::uint8_t>(game.baseRank[p]);
}

// The piles the stock deals onto.
ClassRange dealRange(const Game& game) {
    return game.rules.dealTarget == 1 ? game.tableau : game.waste;
}

int cardsIn(const Position& at, const ClassRange& r) {
    int n = 0;
    for (int p = r.first; p >= 0 && p <= r.last; ++p) n += at.count(p);
    return n;
}

bool acceptsOf(const Game& game, const Position& at, int card, int from, int count, int t, const Variant& v) {
    return v.accepts ? v.accepts(game, at, card, from, count, t) : accepts(game, at, card, from, count, t);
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

// The Autoplay's pass after every tap: each face-down top outside the stock turned up.
void turnUpTops(const Game& game, Position& at) {
    for (int p = 0; p < game.pileCount; ++p) {
        const int n = at.count(p);
        if (p != game.stockPile && n > 0) at.card[at.start[p + 1] - 1] |= FaceUp;
    }
}

// Moves the top card of `from` onto `to`, face up.
void dealOne(const Game& game, Position& at, int from, int to) {
    moveGroup(at, game.pileCount, from, to, 1);
    at.card[at.start[to + 1] - 1] |= FaceUp;
}

// The play-out of a solved deal: while a whole run of thirteen (where runs are lifted) or else a
// tableau top goes to a foundation, the lowest card index goes to the first foundation that takes
// it, each move with the game's own steps after it.
int playOutOf(const Game& game, Position& at, const Variant& variant) {
    int moved = 0;
    for (;;) {
        int best = -1, bestFrom = -1, bestFoundation = -1, bestCount = 0;
        for (int pass = 0; pass < 2 && best < 0; ++pass) {
            const int n = pass == 0 ? 13 : 1;
            if (pass == 0 && game.rules.pickupRule == 0) continue;
            for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p) {
                const int k = at.count(p) - n;
                if (k < 0 || !faceUp(at, p, k)) continue;
                const int c = cardOf(at, p, k);
                if (best >= 0 && c > best) continue;
                for (int f = game.foundation.first; f >= 0 && f <= game.foundation.last; ++f)
                    if (acceptsOf(game, at, c, p, n, f, variant)) {
                        best = c;
                        bestFrom = p;
                        bestFoundation = f;
                        bestCount = n;
                        break;
                    }
            }
        }
        if (best < 0) return moved;
        const Move m{static_cast<std::uint8_t>(bestFrom), static_cast<std::uint8_t>(bestFoundation),
                     static_cast<std::uint8_t>(bestCount), MoveKind::Group};
        moveGroup(at, game.pileCount, m.from, m.to, m.count);
        if (variant.afterGroup) variant.afterGroup(game, at, m);
        moved += bestCount;
    }
}

bool applyOf(const Game& game, Position& at, const Move& m, const Variant& variant) {
    switch (m.kind) {
        case MoveKind::Deal:
            dealStock(game, at);
            break;
        case MoveKind::Redeal:
            if (variant.gatherForRedeal) variant.gatherForRedeal(game, at);
            // Each pile's top becomes the stock's foot: the piles turned over, face down.
            gather(game, at, dealRange(game), m.from);
            ++at.redealsUsed;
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

void dealStock(const Game& game, Position& at) {
    const ClassRange range = dealRange(game);
    for (int p = range.first; p >= 0 && p <= range.last; ++p)
        for (int i = 0; i < game.dealBatch && at.count(game.stockPile) > 0; ++i)
            dealOne(game, at, game.stockPile, p);
}

int variantMoves(const Game& game, const Position& at, Move* out, const Variant& variant) {
    return movesOf(game, at, out, variant);
}

bool variantApply(const Game& game, Position& at, const Move& move, const Variant& variant) {
    return applyOf(game, at, move, variant);
}

int playOut(const Game& game, Position& at) {
    return playOutOf(game, at, Variant{});
}

int noSafeMove(const Game&, const Position&, const Move*, int) {
    return -1;
}

// (With one deck, where no twin could want a card's place at home.)
int genericSafeMove(const Game& game, const Position& at, const Move* moves, int count) {
    if (game.cardCount > 52) return -1;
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
        // Foundations of one suit each, as many as suits: no other card could want the place.
        if (game.suitRule[m.to] != SuitSame || game.foundation.size() != 4) continue;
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

const GameRules genericRules = {genericFits, genericMoves, genericSafeMove, genericApply, false};

}  // namespace core
