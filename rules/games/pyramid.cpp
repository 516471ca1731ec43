// SPDX-License-Identifier: GPL-3.0-or-later
// Pyramid: a pyramid of 28 cards in one tableau pile, pairs making thirteen are removed.
#include "engine/engine.h"
#include "rules/games/games.h"

namespace {

// Where the card of this order lies from the pile's place: row i holds i + 1 cards, k-th from the top.
void rowPlace(int order, int& dx, int& dy) {
    int i = 0;
    while ((i + 1) * (i + 2) / 2 <= order) ++i;
    const int k = order - i * (i + 1) / 2;
    const int sign = table.viewTurned ? -1 : 1;
    dx = sign * (i * (table.cardW + 4) / 2);
    dy = sign * ((i - 2 * k) * table.cardH * 7 / 12);
}

}  // namespace

void dealPyramid(int pile) {
    for (int order = 0; order < 28; ++order) {
        const int c = nextCard();
        if (c < 0) return;
        int dx, dy;
        rowPlace(order, dx, dy);
        addToPile(pile, c, dx, dy, table.piles[pile].count, true);
    }
}

bool pyramidPlaceCard(Card& card, int p) {
    const Pile& pile = table.piles[p];
    if (isTableau(p)) {
        int dx, dy;
        rowPlace(card.order, dx, dy);
        card.x = pile.x + dx;
        card.y = pile.y + dy;
        return true;
    }
    if (pile.fan == 5) return false;
    card.x = pile.x;
    card.y = pile.y;
    return true;
}

void pyramidLayout() {
    Table& t = table;
    setCounters(1, 5, 0, 3);
    t.stockPile = 0;
    t.waste = {1, 2};
    t.tableau = {3, 3};
    t.foundation = {4, 4};
    setFans(1);
    placePile(0, 3, 48);
    placeRun(1, 2, 56, 48, 0, -38);
    placePile(3, 3, 172);
    // Removed pairs go off the table.
    placePile(4, 3, 785);
    t.rules.wrapStopsAtBase = 0;
}

void pyramidDeal() {
    dealPyramid(table.tableau.first);
}

namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

constexpr int Stock = 0, TurnedWaste = 1, DiscardWaste = 2;

int rowOf(int order) {
    int i = 0;
    while ((i + 1) * (i + 2) / 2 <= order) ++i;
    return i;
}

// How far a row's card of this order lies up or down from the pile's place, as rowPlace lays it.
int rowDy(int order, int cardH) {
    const int i = rowOf(order);
    const int k = order - i * (i + 1) / 2;
    return (i - 2 * k) * cardH * 7 / 12;
}

// The card at place `upper` lies on the one at `lower`: it is in the next row, half a card up or down.
bool lies(int upper, int lower, int cardH) {
    if (rowOf(upper) != rowOf(lower) + 1) return false;
    const int dy = rowDy(upper, cardH) - rowDy(lower, cardH);
    const int reach = (7 * cardH) / 12;
    return dy >= -reach && dy <= reach;
}

// A pyramid card is covered while a card of the next row lies beside it.
bool covered(const Game& game, const Position& at, int card) {
    const int p = game.tableau.first;
    for (int k = 0; k < at.count(p); ++k) {
        const int o = at.pile(p)[k] & core::CardBits;
        if (o != card && lies(game.place[o], game.place[card], game.cardH)) return true;
    }
    return false;
}

// Two cards making thirteen go together, a King alone.
bool pairGoes(int rankA, int rankB) {
    return rankA + rankB == 11;
}

bool goesAlone(int rank) {
    return rank == King;
}

// Two cards make thirteen, a King alone; tapping the marked card again only unmarks it.
void pairStep(int s) {
    const int h = play.highlighted;
    if (h >= 0 && h != s)
        removePairStep(pairGoes(table.cards[h].rank, table.cards[s].rank));
    else
        removePairStep(h < 0 && goesAlone(table.cards[s].rank));
}

}  // namespace

void pyramidTap(bool send, int, int) {
    const int s = play.selected;
    if (send || s < 0) return;
    const int pile = table.cards[s].pile;
    // 1. The turned card goes to the discard pile and the stock turns the next.
    if (pile == Stock) {
        play.highlighted = -1;
        const int turned = topCard(TurnedWaste);
        if (turned >= 0) {
            --table.piles[TurnedWaste].count;
            joinPile(turned, DiscardWaste);
            drawCardOnTable(table.cards[turned]);
            const CardRect r = cardRect(turned);
            showRect(r.x, r.y, r.width, r.height, false);
        }
        // One card onto the turned-card pile, also when the discard pile is empty too (at the start
        // and after a redeal), where dealing to every empty waste pile would turn two.
        dealStock(2);
        return;
    }
    // 2, 3.
    if (isWaste(pile) && isTop(s)) {
        pairStep(s);
    } else if (isTableau(pile)) {
        const core::TableView& view = core::viewTable();
        if (!covered(view.game, view.at, s)) pairStep(s);
    }
}

// ---- The moves over a position ----
namespace {

// The stock turns one card at a time onto the turned-card pile, whose card goes on to the discard pile;
// cards leave only in pairs or alone, off the table.
bool pyramidFits(const Game& game) {
    return game.stockPile == Stock && game.waste.first == TurnedWaste && game.waste.last == DiscardWaste &&
           game.tableau.size() == 1 && game.reserve.first < 0 && game.sideFoundation.first < 0 &&
           !game.rules.autoFinish && game.cardH > 0;
}

// The cards a tap may take: each uncovered pyramid card and the tops of the two wastes, by pile and place.
int freeCards(const Game& game, const Position& at, std::uint8_t* piles, std::uint8_t* places) {
    int n = 0;
    const int p = game.tableau.first;
    for (int k = 0; k < at.count(p); ++k)
        if (!covered(game, at, at.pile(p)[k] & core::CardBits)) {
            piles[n] = static_cast<std::uint8_t>(p);
            places[n++] = static_cast<std::uint8_t>(k);
        }
    for (int w = game.waste.first; w <= game.waste.last; ++w)
        if (at.count(w) > 0) {
            piles[n] = static_cast<std::uint8_t>(w);
            places[n++] = static_cast<std::uint8_t>(at.count(w) - 1);
        }
    return n;
}

int pyramidMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    if (at.count(Stock) > 0)
        out[n++] = {Stock, TurnedWaste, 0, MoveKind::Deal, 0};
    else if (core::redealsRemain(game, at) && at.count(TurnedWaste) + at.count(DiscardWaste) > 0)
        out[n++] = {Stock, Stock, 0, MoveKind::Redeal, 0};
    std::uint8_t piles[MaxCards], places[MaxCards];
    const int free = freeCards(game, at, piles, places);
    for (int a = 0; a < free; ++a) {
        const int ca = at.pile(piles[a])[places[a]] & core::CardBits;
        if (goesAlone(game.rank[ca])) {
            out[n++] = {piles[a], piles[a], places[a], MoveKind::Discard, places[a]};
            continue;
        }
        for (int b = a + 1; b < free; ++b) {
            const int cb = at.pile(piles[b])[places[b]] & core::CardBits;
            if (pairGoes(game.rank[ca], game.rank[cb]) && n < core::MaxMoves)
                out[n++] = {piles[a], piles[b], places[a], MoveKind::Discard, places[b]};
        }
    }
    return n;
}

// A King in the pyramid pairs with nothing and only covers: taking it off loses nothing.
int pyramidSafeMove(const Game& game, const Position& at, const Move* moves, int count) {
    for (int i = 0; i < count; ++i) {
        const Move& m = moves[i];
        if (m.kind == MoveKind::Discard && m.from == game.tableau.first && m.to == m.from && m.place == m.count &&
            goesAlone(game.rank[at.pile(m.from)[m.count] & core::CardBits]))
            return i;
    }
    return -1;
}

bool pyramidApply(const Game& game, Position& at, const Move& m) {
    switch (m.kind) {
        case MoveKind::Deal:
            // The turned card to the discard pile, the stock's top turned in its place.
            if (at.count(TurnedWaste) > 0) core::moveGroup(at, game.pileCount, TurnedWaste, DiscardWaste, 1);
            core::moveGroup(at, game.pileCount, Stock, TurnedWaste, 1);
            at.card[at.start[TurnedWaste + 1] - 1] |= core::FaceUp;
            return false;
        case MoveKind::Redeal:
            core::gather(game, at, game.waste, Stock);
            ++at.redealsUsed;
            return false;
        case MoveKind::Discard:
            core::discard(at, game.pileCount, m);
            // The deal is won when no card is left anywhere.
            return at.start[game.pileCount] == 0;
        case MoveKind::Group:
        case MoveKind::TurnUp:
            break;
    }
    return false;
}

}  // namespace

const core::GameRules pyramidCore = {pyramidFits, pyramidMoves, pyramidSafeMove, pyramidApply, true};
