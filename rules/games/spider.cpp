// SPDX-License-Identifier: GPL-3.0-or-later
// Spider: two decks, ten columns; each stock tap deals one card onto every column.
#include "engine/engine.h"
#include "rules/games/games.h"

void spiderLayout() {
    Table& t = table;
    setCounters(2, 12, 1, 1);
    t.foundationBase = 12;
    t.afterMoveRule = 1;
    t.stockPile = 0;
    t.foundation = {1, 1};
    t.tableau = {2, 11};
    setFans(0);
    placePile(0, 160, 286);
    placePile(1, 160, 4);
    placeRun(2, 11, 1, 288, 0, -32);
    Rules& r = t.rules;
    r.autoFinish = 1;
    r.emptyTableauRule = -2;
    r.dealTarget = 1;
    r.pickupRule = 1;
    r.wrapStopsAtBase = 0;
}

void spiderDeal() {
    static const int counts[] = {6, 6, 6, 6, 5, 5, 5, 5, 5, 5};
    dealCounts(table.tableau.first, table.tableau.last, counts, 2, true);
}

// The first column reaches the stock and the last the foundation; the two move as one, so both
// columns are asked before they come back.
void spiderPush(int target, int source) {
    static const PushPair pairs[] = {{2, 0}, {11, 1}};
    static const PushSet sets[] = {{pairs, 2, {0, 1, -1, -1}}};
    pushAfterMove(sets, 1, target, source);
}

namespace {

int groupSize() {
    int n = 0;
    for (int c = 0; c < table.cardCount; ++c) n += table.cards[c].moving ? 1 : 0;
    return n;
}

// Only a whole suit from King to Ace goes home: the lifted run is thirteen with a King at its foot.
bool goesHome(int footRank, int count) {
    return footRank == King && count == 13;
}

// On the tableau any card one lower than the top, whatever its suit.
bool buildsOn(int movingRank, int topRank) {
    return rankRuleFits(RankDown, movingRank, topRank);
}

}  // namespace

int spiderAccept() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0 || t == table.cards[s].pile) return -1;
    if (isFoundation(t)) return goesHome(table.cards[s].rank, groupSize()) ? t : -1;
    if (!isTableau(t)) return -1;
    const int top = topCard(t);
    if (top >= 0 && table.cards[top].faceUp && buildsOn(table.cards[s].rank, table.cards[top].rank)) return t;
    return defaultTableauTest() ? t : -1;
}

// ---- The moves over a position ----
namespace {

using core::Game;
using core::Move;
using core::MoveKind;
using core::Position;

// A stock dealt onto the columns that is never gathered again, one foundation for the whole suits, and
// runs lifted by the tableau's rules.
bool spiderFits(const Game& game) {
    const Rules& r = game.rules;
    return game.stockPile >= 0 && game.foundation.size() == 1 && game.tableau.first >= 0 &&
           game.waste.first < 0 && game.reserve.first < 0 && game.sideFoundation.first < 0 &&
           r.dealTarget == 1 && r.stockTapMode == 0 && r.pickupRule == 1 && r.emptyTableauRule == -2 &&
           !r.foundationCardsMovable && game.redealLimit >= 0 && game.redealLimit <= 1;
}

bool faceUp(const Position& at, int p, int k) {
    return (at.pile(p)[k] & core::FaceUp) != 0;
}

int cardOf(const Position& at, int p, int k) {
    return at.pile(p)[k] & core::CardBits;
}

int spiderMoves(const Game& game, const Position& at, Move* out) {
    int n = 0;
    auto add = [&](int from, int to, int count, MoveKind kind) {
        if (n < core::MaxMoves)
            out[n++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                        static_cast<std::uint8_t>(count), kind};
    };
    const int stock = game.stockPile, home = game.foundation.first;
    if (at.count(stock) > 0) add(stock, game.tableau.first, 0, MoveKind::Deal);
    int emptyColumn = -1;
    for (int p = game.tableau.first; p <= game.tableau.last && emptyColumn < 0; ++p)
        if (at.count(p) == 0) emptyColumn = p;
    for (int from = game.tableau.first; from <= game.tableau.last; ++from) {
        const int count = at.count(from);
        if (count == 0) continue;
        if (core::tapDoes(game, at, from, count - 1) == core::Tap::TurnUp) {
            add(from, from, 0, MoveKind::TurnUp);
            continue;
        }
        // The groups a tap lifts: the top card, and each longer run of the tableau's rules.
        for (int k = 1; k <= count; ++k) {
            const int foot = count - k;
            if (core::tapDoes(game, at, from, foot) != core::Tap::Lift) break;
            const int rank = game.rank[cardOf(at, from, foot)];
            if (goesHome(rank, k)) add(from, home, k, MoveKind::Group);
            for (int t = game.tableau.first; t <= game.tableau.last; ++t) {
                const int n = at.count(t);
                if (t == from || n == 0 || !faceUp(at, t, n - 1)) continue;
                if (buildsOn(rank, game.rank[cardOf(at, t, n - 1)])) add(from, t, k, MoveKind::Group);
            }
            // Of the empty columns only the first; a whole column onto one only renames it.
            if (emptyColumn >= 0 && k < count) add(from, emptyColumn, k, MoveKind::Group);
        }
    }
    return n;
}

// The play-out of a solved deal: while some column ends in a whole suit, it goes home, by the
// play-out's own order; single cards never go.
void playOutSuits(const Game& game, Position& at) {
    const auto home = [&game](int card, int count, int f) { return goesHome(game.rank[card], count) ? f : -1; };
    for (core::HomeMove m = core::nextHome(game, at, home); m.card >= 0; m = core::nextHome(game, at, home)) {
        int from = game.tableau.first;
        while (core::placeOf(at, from, m.card) < 0) ++from;
        core::moveGroup(at, game.pileCount, from, m.to, m.count);
    }
}

// A whole suit's Ace takes another King's run (the ranks wrap), and the suit itself may move on: even
// sending a suit home can lose a way on, so no move is made blind.
int spiderSafeMove(const Game&, const Position&, const Move*, int) {
    return -1;
}

bool spiderApply(const Game& game, Position& at, const Move& m) {
    switch (m.kind) {
        case MoveKind::Deal: {
            // A card onto every column in turn, from the first, while the stock lasts.
            std::uint8_t to[MaxCards];
            const int n = core::stockDeal(game, at, game.rules.stockTapMode, to);
            for (int i = 0; i < n; ++i) core::dealOne(game, at, m.from, to[i]);
            break;
        }
        case MoveKind::TurnUp:
            at.card[at.start[m.from + 1] - 1] |= core::FaceUp;
            break;
        case MoveKind::Group:
            core::moveGroup(at, game.pileCount, m.from, m.to, m.count);
            if (game.autoplay && core::solved(game, at)) playOutSuits(game, at);
            if (core::allHome(game, at)) return true;
            break;
        case MoveKind::Redeal:
        case MoveKind::Discard:
            break;
    }
    if (game.autoplay) core::turnUpTops(game, at);
    return false;
}

}  // namespace

// The stock deals a card to each column in their order: which column holds what counts.
const core::GameRules spiderCore = {spiderFits, spiderMoves, spiderSafeMove, spiderApply, true};
