// SPDX-License-Identifier: GPL-3.0-or-later
// Napoleon's Tomb: four corner foundations from the King around a cross of tableau piles.
#include "engine/engine.h"
#include "rules/games/games.h"

void napoleonsTombLayout() {
    Table& t = table;
    setCounters(2, 19, 0, -1);
    t.foundationBase = 12;
    t.stockPile = 0;
    t.waste = {1, 5};
    t.foundation = {6, 9};
    t.tableau = {10, 18};
    setFans(1);
    placePile(0, 156, 6);
    placeRun(1, 3, 8, 82, 0, -38);
    placeRun(4, 5, 60, 44, 0, -38);
    // The foundations sit at the corners, their cards turned toward the centre.
    struct Place {
        int x, y, style;
    };
    static const Place places[] = {
        {24, 246, 1}, {24, 135, 5},  {135, 135, 1}, {135, 246, 5},                              // 6..9
        {82, 200, 7}, {8, 193, 3},   {82, 119, 7},  {171, 193, 3}, {82, 281, 7}, {45, 193, 3},  // 10..15
        {82, 156, 7}, {134, 193, 3}, {82, 244, 7},                                              // 16..18
    };
    for (int i = 0; i < 13; ++i) {
        placePile(6 + i, places[i].x, places[i].y);
        setStyle(6 + i, places[i].style);
    }
    Rules& r = t.rules;
    r.wrapStopsAtBase = 0;
    r.foundationCardsMovable = 1;
}

void napoleonsTombDeal() {
    // The inner four piles get ten face-down cards each, the outer four one face-up card.
    dealEven(15, 18, 10, 1);
    dealEven(11, 14, 1, 0);
    table.rules.gameCounter = 5;
}

namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

constexpr int Stock = 0, FirstWaste = 1, LastWaste = 5, FirstHome = 6, LastHome = 9;
constexpr int Centre = 10, FirstArm = 11, LastArm = 14, LastPile = 18;
constexpr int FirstPassWastes = 5;

// The waste piles the stock deals onto with that many redeals counted (a deal counts one): one fewer
// each pass, never none. The table keeps it as its game counter, set with the deal's count and lowered
// with each redeal's.
int wastesDealtOnto(int redeals) {
    if (redeals <= 1) return FirstPassWastes;
    return redeals < FirstPassWastes ? FirstPassWastes + 1 - redeals : 1;
}

// The place of the card of pile p that starts a whole run of one suit going up onto the centre's top
// (or an Ace onto the empty centre), the lowest such, or -1.
int centreRunStart(const Game& game, const Position& at, int pile) {
    const int centreTop = at.top(Centre);
    for (int k = 0; k < at.count(pile); ++k) {
        const int c = at.pile(pile)[k] & core::CardBits;
        const bool fits = centreTop < 0 ? game.rank[c] == Ace
                                        : game.suit[c] == game.suit[centreTop] &&
                                              core::rankFits(game, RankUp, c, centreTop);
        if (fits && core::runFrom(game, at, pile, k, SuitSame, RankUp)) return k;
    }
    return -1;
}

// Whether card, alone, may go onto pile t (the centre takes runs: centreRunStart).
bool takes(const Game& game, const Position& at, int card, int t) {
    const int top = at.top(t);
    // 2.
    if (t >= FirstHome && t <= LastHome) {
        if (top >= 0)
            return game.suit[top] == game.suit[card] &&
                   core::rankFitsOn(game, at, RankDown, card, t, game.rules.wrapStopsAtBase != 0);
        if (game.rank[card] != King) return false;
        for (int f = FirstHome; f <= LastHome; ++f) {
            const int ft = at.top(f);
            if (ft >= 0 && game.suit[ft] == game.suit[card]) return false;
        }
        return true;
    }
    // 4.
    if (t >= FirstArm && t <= LastArm) {
        if (top < 0) return true;
        return game.suit[top] == game.suit[card] && core::rankFits(game, RankUp, card, top);
    }
    // 5.
    return false;
}

}  // namespace

// 1. Only the top card of a pile ever leaves it alone: it takes the lifted card's place and the rest
// goes back home; 3. the centre takes a whole run of one suit going up, from the card that fits on it.
int napoleonsTombAccept(Regroup& regroup) {
    const int lifted = play.selected;
    const int pile = table.cards[lifted].pile;
    const int top = topCard(pile);
    const int t = play.targetPile;
    regroup = {top, 0, table.cards[lifted].style};
    if (t < 0 || t == pile) return -1;
    const core::TableView& v = core::viewTable();
    if (t == Centre) {
        const int start = centreRunStart(v.game, v.at, pile);
        if (start < 0) return -1;
        regroup = {v.at.pile(pile)[start] & core::CardBits, table.geometry[7].dx2, table.piles[Centre].style};
        return t;
    }
    return takes(v.game, v.at, top, t) ? t : -1;
}

void napoleonsTombTap(bool send, int x, int y) {
    const int s = play.selected;
    if (s < 0) return;
    if (send) {
        sendToFoundation(x, y);
        return;
    }
    const Card& c = table.cards[s];
    const int pile = c.pile;
    if (pile == table.stockPile) {
        // Each pass through the stock deals onto fewer waste piles.
        table.waste.last = table.waste.first + table.rules.gameCounter - 1;
        dealStock(0);
        play.dragging = false;
    } else if (isWaste(pile)) {
        if (isTop(s)) lift(x, y);
    } else if (isTableau(pile)) {
        if (!c.faceUp) {
            turnUp();
        } else {
            lift(x, y);
        }
    }
}

// The arms a reshaped group was lifted from are shown again.
void napoleonsTombShowReshapedDrag() {
    for (int p = FirstArm; p <= LastArm && p < table.pileCount; ++p) {
        const CardRect r = pileRect(p);
        showRect(r.x, r.y, r.width, r.height, false);
    }
}

// Each pass through the stock deals onto one waste pile fewer; the count drops before the redeal so
// that its undo snapshot holds the new one.
void napoleonsTombBeforeStockRedeal() {
    if (--table.rules.gameCounter < 1) table.rules.gameCounter = 1;
}

namespace {

bool tombFits(const Game& game) {
    return game.pileCount == LastPile + 1 && game.stockPile == Stock && game.waste.first == FirstWaste &&
           game.waste.last >= FirstWaste && game.waste.last <= LastWaste && game.foundation.first == FirstHome &&
           game.foundation.last == LastHome && game.tableau.first == Centre && game.tableau.last == LastPile &&
           game.rules.dealTarget == 0 && game.rules.stockTapMode == 0 && game.reserve.first < 0;
}

int tombMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    auto add = [&](int from, int to, int count, MoveKind kind) {
        if (n < core::MaxMoves)
            out[n++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                        static_cast<std::uint8_t>(count), kind, 0};
    };
    int wasteCards = 0;
    for (int p = FirstWaste; p <= LastWaste; ++p) wasteCards += at.count(p);
    if (at.count(Stock) > 0)
        add(Stock, FirstWaste, 0, MoveKind::Deal);
    else if (wasteCards > 0)
        add(Stock, Stock, 0, MoveKind::Redeal);
    for (int from = FirstWaste; from <= LastPile; ++from) {
        const int count = at.count(from);
        // A foundation's cards are never lifted by a tap.
        if (count == 0 || (from >= FirstHome && from <= LastHome)) continue;
        if (!(at.pile(from)[count - 1] & core::FaceUp)) {
            if (from >= Centre) add(from, from, 0, MoveKind::TurnUp);
            continue;
        }
        const int top = at.top(from);
        for (int t = FirstHome; t <= LastArm; ++t)
            if (t != from && t != Centre && takes(game, at, top, t)) add(from, t, 1, MoveKind::Group);
        if (from != Centre) {
            const int start = centreRunStart(game, at, from);
            if (start >= 0) add(from, Centre, count - start, MoveKind::Group);
        }
    }
    return n;
}

bool tombAccepts(const Game& game, const Position& at, int card, int from, int count, int t) {
    if (t == Centre) return from != Centre && centreRunStart(game, at, from) == at.count(from) - count;
    return count == 1 && t != from && takes(game, at, card, t);
}

const core::Variant tombVariant{tombAccepts, nullptr, nullptr, nullptr};

bool tombApply(const Game& game, Position& at, const Move& m) {
    if (m.kind != MoveKind::Deal) return core::variantApply(game, at, m, tombVariant);
    Game pass = game;
    pass.waste = {FirstWaste, FirstWaste + wastesDealtOnto(at.redealsUsed) - 1};
    core::dealStock(pass, at, 0);
    if (game.autoplay) core::turnUpTops(game, at);
    return false;
}

}  // namespace

// Which pile holds what counts: the arms take cards, the inner piles only give them. The redeals
// made count until the stock deals onto one waste pile.
const core::GameRules napoleonsTombCore = {tombFits, tombMoves, core::noSafeMove, tombApply, true, false, false,
                                           FirstPassWastes};
