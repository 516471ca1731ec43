// SPDX-License-Identifier: GPL-3.0-or-later
// Royal Marriage: the Queen of hearts at the head of the line, her King at the very bottom of the stock.
#include "engine/engine.h"
#include "rules/games/games.h"

void royalMarriageLayout() {
    Table& t = table;
    setCounters(1, 32, 0, 1);
    t.stockPile = 0;
    t.tableau = {1, 30};
    t.foundation = {31, 31};
    setFans(1);
    placePile(0, 8, 288);
    placeRun(1, 10, 65, 288, 0, -32);
    placeRun(11, 20, 113, 288, 0, -32);
    placeRun(21, 30, 161, 288, 0, -32);
    // Removed cards go off the table.
    placePile(31, 500, 500);
    Rules& r = t.rules;
    r.dealTarget = 1;
    r.stockTapMode = 2;
    r.wrapStopsAtBase = 0;
}

void royalMarriageDeal() {
    Table& t = table;
    constexpr int queenOfSuit1 = 24;
    constexpr int kingOfSuit1 = 25;
    placeAlone(queenOfSuit1, t.tableau.first);
    restToStock();
    int bottom = -1;
    for (int c = 0; c < t.cardCount && bottom < 0; ++c)
        if (t.cards[c].dealt && t.cards[c].pile == t.stockPile && t.cards[c].order == 0) bottom = c;
    // The King is the last card the stock gives.
    if (bottom >= 0) swapPlaces(bottom, kingOfSuit1);
}

namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

bool match(const Game& game, const Position& at, int pileA, int pileB) {
    const int a = at.top(pileA), b = at.top(pileB);
    if (a < 0 || b < 0) return false;
    return game.rank[a] == game.rank[b] || game.suit[a] == game.suit[b];
}

// The cards at piles p..q (one or two) lie between two cards of one rank or one suit. The one rule of
// the taps and of the moves over a position.
bool between(const Game& game, const Position& at, int p, int q) {
    const ClassRange& line = game.tableau;
    return p - 1 >= line.first && q + 1 <= line.last && match(game, at, p - 1, q + 1);
}

bool between(int p, int q) {
    const core::TableView& view = core::viewTable();
    return between(view.game, view.at, p, q);
}

// Only the Queen and King of hearts are left in the row.
bool onlyTheCouple(const Game& game, const Position& at) {
    for (int p = game.tableau.first; p <= game.tableau.last; ++p)
        for (int k = 0; k < at.count(p); ++k) {
            const int c = at.pile(p)[k] & core::CardBits;
            if (!(game.suit[c] == 1 && (game.rank[c] == King || game.rank[c] == Queen))) return false;
        }
    return true;
}

// Every gap is filled from the nearest card after it, so the line stays unbroken.
void closeUp() {
    const ClassRange& line = table.tableau;
    for (int i = line.first; i < line.last; ++i) {
        if (table.piles[i].count > 0) continue;
        for (int j = i + 1; j <= line.last; ++j) {
            const int c = topCard(j);
            if (c < 0) continue;
            --table.piles[j].count;
            joinPile(c, i);
            break;
        }
    }
}

// Fades out selected (and highlighted, when set), closes the line up and records one step.
void removeAndCloseUp() {
    buildPairBackground();
    fadeOutPair();
    removeCard(play.selected);
    if (play.highlighted >= 0) removeCard(play.highlighted);
    playSound("found.wav");
    play.selected = -1;
    play.highlighted = -1;
    closeUp();
    redrawTable();
    play.recordUndo = true;
    pushSnapshot();
    checkWin();
}

}  // namespace

void royalMarriageTap(bool send, int, int) {
    const int s = play.selected;
    if (send || s < 0) return;
    const int pile = table.cards[s].pile;
    // 1.
    if (pile == table.stockPile) {
        dealStock(table.rules.stockTapMode);
        play.dragging = false;
        return;
    }
    if (!isTableau(pile)) return;
    // 2.
    const int h = play.highlighted;
    if (h >= 0) {
        if (h == s) {
            setHighlight(false);
            return;
        }
        const int hp = table.cards[h].pile;
        const int low = hp < pile ? hp : pile, high = hp < pile ? pile : hp;
        if (high == low + 1 && between(low, high)) {
            removeAndCloseUp();
            return;
        }
        setHighlight(false);
    }
    // 3.
    play.highlighted = -1;
    if (between(pile, pile)) {
        removeAndCloseUp();
        return;
    }
    setHighlight(true);
}

// Won when only the Queen and King of hearts are left in the row.
bool royalMarriageWon() {
    const core::TableView& view = core::viewTable();
    return onlyTheCouple(view.game, view.at);
}

// ---- The moves over a position ----
namespace {

// The stock gives one card to the first empty place of the line, which closes up as cards leave it;
// cards leave only off the table.
bool royalMarriageFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && game.tableau.first >= 0 && game.foundation.size() == 1 && game.waste.first < 0 &&
           game.reserve.first < 0 && game.sideFoundation.first < 0 && r.dealTarget == 1 && r.stockTapMode == 2 &&
           !r.autoFinish;
}

int firstEmpty(const Game& game, const Position& at) {
    for (int p = game.tableau.first; p <= game.tableau.last; ++p)
        if (at.count(p) == 0) return p;
    return -1;
}

// Whether a tap on the card at pile p takes it off alone.
bool goesAlone(const Game& game, const Position& at, int p) {
    return at.count(p) > 0 && between(game, at, p, p);
}

int royalMarriageMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    const int stock = game.stockPile;
    bool held = false;
    for (int p = game.tableau.first; p <= game.tableau.last; ++p) held = held || at.count(p) > 0;
    const int empty = firstEmpty(game, at);
    if (at.count(stock) > 0) {
        if (empty >= 0) out[n++] = {static_cast<std::uint8_t>(stock), static_cast<std::uint8_t>(empty), 0, MoveKind::Deal, 0};
    } else if (core::redealsRemain(game, at) && held) {
        out[n++] = {static_cast<std::uint8_t>(stock), static_cast<std::uint8_t>(stock), 0, MoveKind::Redeal, 0};
    }
    for (int p = game.tableau.first; p <= game.tableau.last; ++p) {
        if (at.count(p) == 0) continue;
        const auto a = static_cast<std::uint8_t>(p), top = static_cast<std::uint8_t>(at.count(p) - 1);
        if (goesAlone(game, at, p)) out[n++] = {a, a, top, MoveKind::Discard, top};
        // Two neighbours go together; the one a tap would not take alone is tapped first, to be marked.
        const int q = p + 1;
        if (q > game.tableau.last || at.count(q) == 0 || !between(game, at, p, q)) continue;
        const auto b = static_cast<std::uint8_t>(q), qTop = static_cast<std::uint8_t>(at.count(q) - 1);
        if (!goesAlone(game, at, p))
            out[n++] = {a, b, top, MoveKind::Discard, qTop};
        else if (!goesAlone(game, at, q))
            out[n++] = {b, a, qTop, MoveKind::Discard, top};
    }
    return n;
}

// A card taken off closes the line up and makes new neighbours: no move is known to be safe.
int royalMarriageSafeMove(const Game&, const Position&, const Move*, int) {
    return -1;
}

bool royalMarriageApply(const Game& game, Position& at, const Move& m) {
    const int stock = game.stockPile;
    switch (m.kind) {
        case MoveKind::Deal:
            core::moveGroup(at, game.pileCount, stock, m.to, 1);
            at.card[at.start[m.to + 1] - 1] |= core::FaceUp;
            return false;
        case MoveKind::Redeal:
            core::gather(game, at, game.tableau, stock);
            ++at.redealsUsed;
            return false;
        case MoveKind::Discard: {
            core::discard(at, game.pileCount, m);
            // Every gap filled from the nearest card after it.
            const ClassRange& line = game.tableau;
            for (int i = line.first; i < line.last; ++i) {
                if (at.count(i) > 0) continue;
                for (int j = i + 1; j <= line.last; ++j)
                    if (at.count(j) > 0) {
                        core::moveGroup(at, game.pileCount, j, i, 1);
                        break;
                    }
            }
            return onlyTheCouple(game, at);
        }
        case MoveKind::Group:
        case MoveKind::TurnUp:
            break;
    }
    return false;
}

}  // namespace

const core::GameRules royalMarriageCore = {royalMarriageFits, royalMarriageMoves, royalMarriageSafeMove,
                                           royalMarriageApply, true};
