// SPDX-License-Identifier: GPL-3.0-or-later
// Flower Garden: six beds of six and a bouquet of sixteen, every card visible.
#include "engine/engine.h"
#include "rules/games/games.h"

void flowerGardenLayout() {
    Table& t = table;
    setCounters(1, 11, 2, 0);
    t.foundationBase = 0;
    t.foundation = {0, 3};
    t.reserve = {4, 4};
    t.tableau = {5, 10};
    setFans(0);
    placeRun(0, 3, 5, 145, 0, -43);
    placePile(4, 3, 274);
    placeRun(5, 10, 64, 231, 0, -43);
    setFan(4, 4, 4);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauSuitRule = SuitAny;
    r.emptyTableauRule = -2;
    r.foundationCardsMovable = 1;
}

void flowerGardenDeal() {
    dealEven(table.tableau.first, table.tableau.last, 6, 0);
    dealEven(table.reserve.first, table.reserve.last, 16, 0);
}

namespace {

// Any card of the bouquet comes to its top; the cards above it close up.
void bringToTop(int card) {
    Card& c = table.cards[card];
    const Pile& r = table.piles[c.pile];
    for (int k = 0; k < table.cardCount; ++k) {
        Card& o = table.cards[k];
        if (!o.dealt || o.pile != c.pile || o.order <= c.order) continue;
        --o.order;
        o.x = r.x + r.upDx * o.order;
        o.y = r.y + r.upDy * o.order;
    }
    c.order = r.count - 1;
    c.x = r.x + r.upDx * c.order;
    c.y = r.y + r.upDy * c.order;
    redrawTable();
}

}  // namespace

void flowerGardenTap(bool send, int x, int y) {
    const int s = play.selected;
    if (s < 0) return;
    if (send) {
        sendToFoundation(x, y);
        return;
    }
    const Card& c = table.cards[s];
    const int pile = c.pile;
    if (isReserve(pile)) {
        if (isTop(s))
            lift(x, y);
        else
            bringToTop(s);
    } else if (isFoundation(pile)) {
        if (isTop(s) && table.rules.foundationCardsMovable) lift(x, y);
    } else if (isTableau(pile)) {
        genericTap(false, x, y);
    }
}

// ---- The moves over a position ----
namespace {

using core::Game;
using core::Move;
using core::Position;

// The engine's own rules but for the bouquet, any card of which a tap brings up to be lifted.
bool flowerGardenFits(const Game& game) {
    return game.reserve.size() == 1 && game.stockPile < 0 && core::genericRules.fits(game);
}

int flowerGardenMoves(const Game& game, const Position& at, Move* out) {
    int n = core::genericRules.moves(game, at, out);
    const int bouquet = game.reserve.first, count = at.count(bouquet);
    for (int k = 0; k + 1 < count; ++k) {
        const int card = at.pile(bouquet)[k] & core::CardBits;
        bool emptyOffered = false;  // of the empty columns, the first only: they are alike
        for (int t = 0; t < game.pileCount && n < core::MaxMoves; ++t) {
            if (t == bouquet || !core::accepts(game, at, card, bouquet, 1, t)) continue;
            const bool empty = at.count(t) == 0 && game.tableau.has(t);
            if (empty && emptyOffered) continue;
            emptyOffered = emptyOffered || empty;
            out[n++] = {static_cast<std::uint8_t>(bouquet), static_cast<std::uint8_t>(t), 1, core::MoveKind::Group,
                        static_cast<std::uint8_t>(count - 1 - k)};
        }
    }
    return n;
}

int flowerGardenSafeMove(const Game& game, const Position& at, const Move* moves, int count) {
    return core::genericRules.safeMove(game, at, moves, count);
}

bool flowerGardenApply(const Game& game, Position& at, const Move& m) {
    if (m.kind != core::MoveKind::Group || m.place == 0) return core::genericRules.apply(game, at, m);
    // The card brought to the bouquet's top, the cards above it closing up, then lifted from there.
    std::uint8_t* cards = at.card + at.start[m.from];
    const int top = at.count(m.from) - 1, k = top - m.place;
    const std::uint8_t card = cards[k];
    for (int i = k; i < top; ++i) cards[i] = cards[i + 1];
    cards[top] = card;
    Move lifted = m;
    lifted.place = 0;
    return core::genericRules.apply(game, at, lifted);
}

}  // namespace

const core::GameRules flowerGardenCore = {flowerGardenFits, flowerGardenMoves, flowerGardenSafeMove,
                                          flowerGardenApply, false};
