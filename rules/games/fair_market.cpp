// SPDX-License-Identifier: GPL-3.0-or-later
// Fair Market: Aces up and Kings down laid at random, one reserve card, twelve piles building either way.
#include "rules/games/games.h"

void fairMarketLayout() {
    Table& t = table;
    setCounters(2, 22, 0, 1);
    t.dealButtonLimit = 0;
    t.stockPile = 0;
    t.foundation = {1, 8};
    t.reserve = {9, 9};
    t.tableau = {10, 21};
    setFans(1);
    placePile(0, 158, 4);
    placeRun(1, 4, 4, 288, 0, -36);
    placeRun(5, 8, 4, 112, 0, -36);
    placePile(9, 48, 146);
    placeRun(10, 12, 60, 55, 49, 0);
    placeRun(13, 15, 60, 106, 49, 0);
    placeRun(16, 18, 60, 186, 49, 0);
    placeRun(19, 21, 60, 237, 49, 0);
    setPileRules(1, 4, RankUp, SuitSame);
    setPileRules(5, 8, RankDown, SuitSame);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.tableauRankRule = RankUpOrDown;
    r.foundationRankRule = RankKeep;
    r.emptyTableauRule = -2;
    r.dealTarget = 1;
    r.emptyReserveTakesAny = 1;
    r.foundationCardsMovable = 1;
}

void fairMarketDeal() {
    Table& t = table;
    const int f = t.foundation.first;
    placeRank(f, f + 3, Ace, true);
    placeRank(f + 4, t.foundation.last, King, true);
    // The random placement takes the first deck's Aces and Kings wherever they lie, so the reserve
    // card is dealt only after them: it is then always a card the reserve really holds.
    for (int i = 0; i < t.cardCount; ++i) {
        const int card = t.cardList[i].index;
        if (t.cards[card].dealt) continue;
        addToPile(t.reserve.first, card, 0, 0, 0, true);
        break;
    }
    dealEven(t.tableau.first, t.tableau.last, 1, 0);
}

// ---- The moves over a position ----
namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

// The stock deals a card to each column in turn and gathers the columns again; one top card moves at a
// time, from anywhere but the stock.
bool fairMarketFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && game.waste.first < 0 && game.sideFoundation.first < 0 &&
           game.foundation.first >= 0 && game.tableau.first >= 0 && r.dealTarget == 1 &&
           r.stockTapMode == 0 && r.pickupRule == 0 && r.emptyTableauRule == -2 && r.tableauSourceRule == 0;
}

// Piles whose class and building rules are the same: one empty such pile serves as well as another.
bool alike(const Game& game, int p, int q) {
    return game.pileClass[p] == game.pileClass[q] && game.rankRule[p] == game.rankRule[q] &&
           game.suitRule[p] == game.suitRule[q] && game.baseRank[p] == game.baseRank[q];
}

int fairMarketMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    auto add = [&](int from, int to, int count, MoveKind kind) {
        if (n < core::MaxMoves)
            out[n++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                        static_cast<std::uint8_t>(count), kind};
    };
    const int stock = game.stockPile;
    const bool toCome = core::dealsToCome(game, at);
    if (stock < 0) return 0;  // (fits says there is one)
    if (at.count(stock) > 0) {
        add(stock, game.tableau.first, 0, MoveKind::Deal);
    } else if (toCome) {
        bool held = false;
        for (int p = game.tableau.first; p <= game.tableau.last; ++p) held = held || at.count(p) > 0;
        if (held) add(stock, stock, 0, MoveKind::Redeal);
    }
    const Rules& r = game.rules;
    for (int from = 0; from < game.pileCount; ++from) {
        const int count = at.count(from);
        if (count == 0 || from == stock || !(at.pile(from)[count - 1] & core::FaceUp)) continue;
        const int c = at.top(from);
        for (int t = 0; t < game.pileCount; ++t) {
            if (t == from || t == stock) continue;
            const int top = at.top(t);
            const PileClass kind = game.pileClass[t];
            bool goes = false;
            if (kind == PileClass::Foundation) {
                goes = core::foundationTakes(game, at, c, t);
            } else if (kind == PileClass::Tableau) {
                goes = top < 0 || ((at.pile(t)[at.count(t) - 1] & core::FaceUp) &&
                                   core::suitFits(game, r.tableauSuitRule, c, top) &&
                                   core::rankFits(game, r.tableauRankRule, c, top));
            } else if (kind == PileClass::Reserve) {
                goes = r.emptyReserveTakesAny && top < 0;
            }
            if (!goes) continue;
            if (top < 0) {
                // A whole pile onto an empty one like it only renames them; of empty piles alike the
                // first serves, unless the stock is still to deal onto the columns, each its own card.
                const bool dealtOnto = toCome && kind == PileClass::Tableau;
                if (count == 1 && alike(game, from, t) && !dealtOnto) continue;
                bool earlier = false;
                for (int q = 0; q < t && !earlier && !dealtOnto; ++q)
                    earlier = q != from && at.count(q) == 0 && alike(game, q, t);
                if (earlier) continue;
            }
            add(from, t, 1, MoveKind::Group);
        }
    }
    return n;
}

// Eight foundations of two decks, each building one way: a card home may be the one its twin's
// foundation, or a column, still wants; no move is safe blind.
int fairMarketSafeMove(const Game&, const Position&, const Move*, int) {
    return -1;
}

}  // namespace

const core::GameRules fairMarketCore = {fairMarketFits,           fairMarketMoves, fairMarketSafeMove,
                                        core::genericRules.apply, false,           true};
