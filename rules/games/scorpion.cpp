// SPDX-License-Identifier: GPL-3.0-or-later
// Scorpion: seven columns, three of them partly hidden; the last three cards deal onto the columns.
#include <cstring>

#include "engine/engine.h"
#include "rules/games/games.h"

void scorpionLayout() {
    Table& t = table;
    setCounters(1, 8, 2, 1);
    t.foundationBase = 12;
    t.tableau = {0, 6};
    t.stockPile = 7;
    setFans(0);
    placeRun(0, 6, 5, 234, 0, -38);
    placePile(7, 159, 284);
    Rules& r = t.rules;
    r.emptyTableauRule = -2;
    r.dealTarget = 1;
    r.pickupRule = 2;
}

void scorpionDeal() {
    const int first = table.tableau.first;
    for (int i = 0; i < 7; ++i) std::strcpy(dealPattern[first + i], i < 3 ? "SSSSFFF" : "FFFFFFF");
    dealPatterns(first, table.tableau.last, true);
}

namespace {

// A finished column: a King at the foot and over it, face up, the twelve below it down to the Ace in its
// suit.
bool finishedColumn(const core::Game& game, const core::Position& at, int p) {
    if (at.count(p) != 13) return false;
    const std::uint8_t* cards = at.pile(p);
    const int king = cards[0] & core::CardBits;
    for (int k = 0; k < 13; ++k) {
        const int c = cards[k] & core::CardBits;
        if (!(cards[k] & core::FaceUp) || game.suit[c] != game.suit[king] || game.rank[c] != King - k)
            return false;
    }
    return true;
}

// Every King at the foot of a finished column: as many finished columns as Kings.
bool scorpionFinished(const core::Game& game, const core::Position& at) {
    int finished = 0;
    for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p)
        finished += finishedColumn(game, at, p);
    return finished * 13 == game.cardCount;
}

}  // namespace

// Won when each King lies at the foot of a column of thirteen that runs down in its suit.
bool scorpionWon() {
    const core::TableView& view = core::viewTable();
    return scorpionFinished(view.game, view.at);
}

// ---- The moves over a position ----
namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

// Seven columns and a stock that deals onto them; any face-up card moves with the cards on it; no
// foundations.
bool scorpionFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && game.foundation.first < 0 && game.waste.first < 0 &&
           game.reserve.first < 0 && game.sideFoundation.first < 0 && game.tableau.first >= 0 &&
           r.dealTarget == 1 && r.stockTapMode == 0 && r.pickupRule == 2 && r.emptyTableauRule == -2 &&
           r.tableauSourceRule == 0;
}

int scorpionMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    auto add = [&](int from, int to, int count, MoveKind kind) {
        if (n < core::MaxMoves)
            out[n++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                        static_cast<std::uint8_t>(count), kind};
    };
    const int stock = game.stockPile;
    const ClassRange columns = game.tableau;
    const bool toCome = core::dealsToCome(game, at);
    bool held = false;
    for (int p = columns.first; p <= columns.last; ++p) held = held || at.count(p) > 0;
    if (stock < 0) return 0;  // (fits says there is one)
    if (at.count(stock) > 0)
        add(stock, columns.first, 0, MoveKind::Deal);
    else if (toCome && held)
        add(stock, stock, 0, MoveKind::Redeal);
    const Rules& r = game.rules;
    for (int from = columns.first; from <= columns.last; ++from) {
        const int count = at.count(from);
        if (count == 0) continue;
        const std::uint8_t* cards = at.pile(from);
        if (!(cards[count - 1] & core::FaceUp)) {
            add(from, from, 0, MoveKind::TurnUp);
            continue;
        }
        for (int k = 1; k <= count && (cards[count - k] & core::FaceUp); ++k) {
            const int foot = cards[count - k] & core::CardBits;
            bool emptyOffered = false;
            for (int t = columns.first; t <= columns.last; ++t) {
                if (t == from) continue;
                const int m = at.count(t);
                if (m == 0) {
                    // Of the empty columns the first serves, and a whole column there only renames it,
                    // unless the stock is still to deal onto them, each its own card.
                    if (!toCome && (emptyOffered || k == count)) continue;
                    emptyOffered = true;
                } else {
                    const std::uint8_t top = at.pile(t)[m - 1];
                    if (!(top & core::FaceUp) ||
                        !core::suitFits(game, r.tableauSuitRule, foot, top & core::CardBits) ||
                        !core::rankFits(game, r.tableauRankRule, foot, top & core::CardBits))
                        continue;
                }
                add(from, t, k, MoveKind::Group);
            }
        }
    }
    return n;
}

// A card moved onto its next higher may be the one another column needs to free its own: no move is
// safe blind.
int scorpionSafeMove(const Game&, const Position&, const Move*, int) {
    return -1;
}

// The stock and the backs as the engine's own rules have them; a move of cards ends in the win test.
bool scorpionApply(const Game& game, Position& at, const Move& move) {
    if (move.kind != MoveKind::Group) return core::genericRules.apply(game, at, move);
    core::moveGroup(at, game.pileCount, move.from, move.to, move.count);
    return scorpionFinished(game, at);
}

}  // namespace

const core::GameRules scorpionCore = {scorpionFits,  scorpionMoves, scorpionSafeMove,
                                      scorpionApply, false,         true};
