// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's search: best first and deepest first over the player's taps, played quietly by the engine itself.
#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/hooks.h"
#include "rules/games/games.h"
#include "rules/rules.h"
#include "solver/core_search.h"
#include "solver/score.h"
#include "solver/transpositions.h"

namespace {

constexpr int MaxTaps = MaxCards + MaxPiles + 1;
constexpr int ChildCapacity = 1 << 14;

// Besides the cards and piles, what a move can change: the undo snapshot's counters and what the
// play state, the rules and the generator carry from move to move.
struct Counters {
    std::int32_t redealsUsed, dealButtonUses, foundationBase;
    Rules rules;
    unsigned random;
    PlayState play;
    std::int32_t undoCount;
};

Counters countersNow() {
    return Counters{table.redealsUsed, table.dealButtonUses, table.foundationBase, table.rules,
                    randomStateNow(),  play,                 history.undoCount};
}

void putCounters(const Counters& c) {
    table.redealsUsed = c.redealsUsed;
    table.dealButtonUses = c.dealButtonUses;
    table.foundationBase = c.foundationBase;
    table.rules = c.rules;
    seedRandom(c.random);
    play = c.play;
    history.undoCount = c.undoCount;
}

struct Position {
    Card cards[MaxCards];
    Pile piles[MaxPiles];
    Counters counters;
};

void save(Position& p) {
    std::memcpy(p.cards, table.cards, sizeof(Card) * table.cardCount);
    std::memcpy(p.piles, table.piles, sizeof(Pile) * table.pileCount);
    p.counters = countersNow();
}

void restore(const Position& p) {
    std::memcpy(table.cards, p.cards, sizeof(Card) * table.cardCount);
    std::memcpy(table.piles, p.piles, sizeof(Pile) * table.pileCount);
    putCounters(p.counters);
}

// A card and a pile as a kept position holds them: every number in 16 bits (table pixels, orders,
// piles and styles fit), so that a ring of a given size keeps twice the positions.
struct PackedCard {
    std::int16_t suit, rank, x, y, order, pile, style;
    byte faceUp, dealt, moving;
};
struct PackedPile {
    std::int16_t x, y, z, marker, count, style, upDx, upDy, downDx, downDy, baseRank, emblemColour, homeX, homeY;
    byte fan, rankRule, suitRule;
};

bool fits(std::int32_t v) {
    return v >= INT16_MIN && v <= INT16_MAX;
}

// Each field of a card or pile with its packed twin, one list for packing and unpacking alike.
template <class C, class K, class Visit>
void cardFields(C& c, K& k, Visit visit) {
    visit(c.suit, k.suit);
    visit(c.rank, k.rank);
    visit(c.x, k.x);
    visit(c.y, k.y);
    visit(c.order, k.order);
    visit(c.pile, k.pile);
    visit(c.style, k.style);
    visit(c.faceUp, k.faceUp);
    visit(c.dealt, k.dealt);
    visit(c.moving, k.moving);
}

template <class P, class K, class Visit>
void pileFields(P& p, K& k, Visit visit) {
    visit(p.x, k.x);
    visit(p.y, k.y);
    visit(p.z, k.z);
    visit(p.marker, k.marker);
    visit(p.count, k.count);
    visit(p.style, k.style);
    visit(p.upDx, k.upDx);
    visit(p.upDy, k.upDy);
    visit(p.downDx, k.downDx);
    visit(p.downDy, k.downDy);
    visit(p.baseRank, k.baseRank);
    visit(p.emblemColour, k.emblemColour);
    visit(p.homeX, k.homeX);
    visit(p.homeY, k.homeY);
    visit(p.fan, k.fan);
    visit(p.rankRule, k.rankRule);
    visit(p.suitRule, k.suitRule);
}

// Packs a field; false when its value does not fit.
struct Pack {
    bool ok = true;
    template <class Full, class Packed>
    void operator()(const Full& full, Packed& packed) {
        packed = static_cast<Packed>(full);
        ok = ok && fits(full);
    }
};

struct Unpack {
    template <class Full, class Packed>
    void operator()(Full& full, const Packed& packed) const {
        full = packed;
    }
};

// The positions of the nodes expanded last, packed one after another in a ring of fixed size: a
// node is put on the table from the nearest ancestor whose position is still there, by replaying
// the moves down from it. A position with a number too large to pack is not kept.
constexpr std::size_t KeptBytes = std::size_t{32} << 20;
struct Kept {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t cardBytes = 0, pileBytes = 0, stride = 0;
    std::int64_t slots = 0;
    std::int64_t count = 0;  // positions packed since the search began; the last `slots` are there
    // Sizes the slots for the game on the table and forgets every position kept.
    void begin() {
        if (!bytes) bytes.reset(new unsigned char[KeptBytes]);
        cardBytes = sizeof(PackedCard) * static_cast<std::size_t>(table.cardCount);
        pileBytes = sizeof(PackedPile) * static_cast<std::size_t>(table.pileCount);
        stride = 1 + cardBytes + pileBytes + sizeof(Counters);
        slots = static_cast<std::int64_t>(KeptBytes / stride);
        count = 0;
    }
    bool has(std::int64_t serial) const { return serial >= 0 && serial >= count - slots && slot(serial)[0] != 0; }
    unsigned char* slot(std::int64_t serial) const {
        return &bytes[static_cast<std::size_t>(serial % slots) * stride];
    }
    // Packs the table's position; returns its serial.
    std::int64_t keep() {
        unsigned char* b = slot(count);
        bool ok = true;
        unsigned char* at = b + 1;
        for (int c = 0; c < table.cardCount; ++c, at += sizeof(PackedCard)) {
            PackedCard k;
            Pack pack;
            cardFields(table.cards[c], k, std::ref(pack));
            ok = ok && pack.ok;
            std::memcpy(at, &k, sizeof k);
        }
        for (int p = 0; p < table.pileCount; ++p, at += sizeof(PackedPile)) {
            PackedPile k;
            Pack pack;
            pileFields(table.piles[p], k, std::ref(pack));
            ok = ok && pack.ok;
            std::memcpy(at, &k, sizeof k);
        }
        const Counters t = countersNow();
        std::memcpy(at, &t, sizeof t);
        b[0] = ok ? 1 : 0;
        return count++;
    }
    void put(std::int64_t serial) const {
        const unsigned char* at = slot(serial) + 1;
        for (int c = 0; c < table.cardCount; ++c, at += sizeof(PackedCard)) {
            PackedCard k;
            std::memcpy(&k, at, sizeof k);
            cardFields(table.cards[c], k, Unpack{});
        }
        for (int p = 0; p < table.pileCount; ++p, at += sizeof(PackedPile)) {
            PackedPile k;
            std::memcpy(&k, at, sizeof k);
            pileFields(table.piles[p], k, Unpack{});
        }
        Counters t;
        std::memcpy(&t, at, sizeof t);
        putCounters(t);
    }
};

struct Child {
    SolverMove move;
    std::uint64_t hash;
    int score;
};

struct TapPoint {
    std::int16_t x, y, card;
};

// A position found: how it was reached, and once expanded, where its position is kept while it is.
struct Node {
    std::int32_t parent;
    std::int32_t depth;
    SolverMove move;
    std::int64_t kept;
};
struct Queued {
    std::int64_t priority;
    std::int32_t node;
    bool operator<(const Queued& o) const { return priority < o.priority; }
};
constexpr int NodeCapacity = 1 << 20;

// One way of searching. Each is blind where another sees: the burial weights lead to the cards home
// but can walk into a corner a plain count of cards home avoids; diving deepest first runs down a
// long line where best first widens over a plateau of moves alike.
struct Plan {
    bool weighBuried;
    bool dive;  // the deepest position first, the best among the deepest
};
constexpr Plan plans[PlanCount] = {{false, false}, {true, false}, {true, true}, {false, true}};

// The search's working memory, made once and kept.
struct Work {
    Plan plan = plans[0];
    const PlaceWeights* places = nullptr;  // a game with free places: the plan's weights
    Kept kept;
    Position start;                    // the position searched from
    Position here;                     // the position being expanded
    std::unique_ptr<Position[]> held;  // after each first tap that left a group lifted or a card marked
    core::TableView liftedView;        // the rules' reading of the table a lifted group is offered from
    std::unique_ptr<Child[]> single;   // each point's one-tap child, while the points are looked at
    std::unique_ptr<Child[]> children;
    std::unique_ptr<Node[]> nodes;
    std::vector<Queued> queue;
    Transpositions seen;
    int childTop = 0;
    int nodeCount = 0;
    long expanded = 0;
    long nodeBudget = 0;
    std::chrono::steady_clock::time_point deadline;
    bool outOfTime = false;
    bool truncated = false;
    bool pruned = false;  // moves to places equivalent to one tried were skipped
    int mostHome = 0;
};

Work& work() {
    static Work w;
    if (!w.nodes) {
        w.held.reset(new Position[MaxTaps]);
        w.single.reset(new Child[MaxTaps]);
        w.children.reset(new Child[ChildCapacity]);
        w.nodes.reset(new Node[NodeCapacity]);
        w.queue.reserve(NodeCapacity);
    }
    return w;
}

bool dealButtonShown() {
    if (!currentHooks().dealButton) return false;
    return engineHost.dealButtonShown ? engineHost.dealButtonShown() : true;
}

// A point the stylus reaches the table at: inside the play area, off the Deal button (which the
// shell answers first).
bool inArea(int x, int y) {
    if (dealButtonShown() && fansDealButtonX <= x && x < fansDealButtonX + fansDealButtonWidth &&
        fansDealButtonY <= y && y < fansDealButtonY + fansDealButtonHeight)
        return false;
    return x > 0 && y > 0 && x < table.areaW && y < table.areaH;
}

bool overlap(const CardRect& a, const CardRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where a card shows: the middle of a top card, else the middle of the strip the card above leaves.
bool cardPoint(int c, int above, int& x, int& y) {
    const CardRect r = cardRect(c);
    x = r.x + r.width / 2;
    y = r.y + r.height / 2;
    if (above >= 0) {
        const int dx = table.cards[above].x - table.cards[c].x, dy = table.cards[above].y - table.cards[c].y;
        const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
        if (ax < 3 && ay < 3) return false;  // stacked: only the top shows
        if (ay >= ax)
            y = dy > 0 ? r.y + dy / 2 : r.y + r.height + dy / 2;
        else
            x = dx > 0 ? r.x + dx / 2 : r.x + r.width + dx / 2;
    }
    return inArea(x, y);
}

// Every place a first tap may go: each showing card, each empty pile, the Deal button.
int tapPoints(TapPoint* points, int* above) {
    cardsAbove(above);
    int n = 0;
    // The generic tap takes up a covered card only as a tableau run, and only by the pick-up rule.
    const bool ownTap = currentHooks().tap != nullptr;
    const bool runs = table.rules.pickupRule != 0;
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (!card.dealt || card.pile < 0) continue;
        if (!card.faceUp && above[c] >= 0) continue;  // a covered back does nothing when tapped
        if (above[c] >= 0 && !ownTap && !(runs && isTableau(card.pile))) continue;
        int x, y;
        if (cardPoint(c, above[c], x, y))
            points[n++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(c)};
    }
    for (int p = 0; p < table.pileCount; ++p) {
        if (table.piles[p].count != 0) continue;
        const CardRect r = pileRect(p);
        const int x = r.x + r.width / 2, y = r.y + r.height / 2;
        if (inArea(x, y)) points[n++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1};
    }
    return n;
}

// The middle of the place a pile's next card goes: where a second tap offers the group to the pile.
bool pilePoint(int p, int& x, int& y) {
    const Pile& pile = table.piles[p];
    const Offset o = topOffset(p);
    const CardGeometry& g = table.geometry[pile.style];
    x = pile.x + o.dx + g.width / 2;
    y = pile.y + o.dy + g.height / 2;
    return inArea(x, y);
}

void doTap(const Tap& t) {
    if (t.kind == TapKind::Pan) {
        // As the shell routes a press on the empty table and its release further on.
        tapTable(play.cursorKeyHeld, t.x, t.y);
        if (play.panning)
            panTable(t.toX - t.x, t.toY - t.y);
        else
            releaseTable();
        return;
    }
    if (t.kind == TapKind::DealButton) {
        // As the shell routes a press and release of the button.
        deselect();
        if (table.dealButtonLimit < 0 || table.dealButtonUses < table.dealButtonLimit) pressDealButton();
        return;
    }
    tapTable(play.cursorKeyHeld, t.x, t.y);
    releaseTable();
}

// A pile any of whose cards a tap brings to its top: the order of its cards makes no other position.
bool orderFree(int p) {
    return currentHooks().reserveOpen && p >= 0 && isReserve(p);
}

bool settled() {
    return !play.dragging && play.highlighted < 0;
}

// The class of a place a group may be offered to, for telling equivalent empty places apart; -1 for
// the classes whose places the games tell apart (foundations, waste, stock).
int pileKind(int p) {
    if (p == table.stockPile) return -1;
    if (isTableau(p)) return 0;
    if (isReserve(p)) return 1;
    return -1;
}

int stockCount() {
    return table.stockPile >= 0 ? table.piles[table.stockPile].count : 0;
}

// The game's acceptance of play.selected's group onto play.targetPile, asked with the table at
// `at`, which is as it was afterwards, and answered from at's pile tops (found once, in tops) and the
// rules' reading of it (view). The engine's default acceptance only reads the table; a game's own may
// reshape the group (Napoleon's Tomb) and read the tops it made, so when it changed the table it is
// asked again without them, and the table is put back after it.
bool takesHere(const Position& at, const int* tops, const core::TableView& view) {
    const PlayState asked = play;
    holdTops(tops);
    core::holdView(&view);
    bool takes = acceptTarget() >= 0;
    core::holdView(nullptr);
    holdTops(nullptr);
    if (!currentHooks().accept && !currentHooks().acceptRegroup) {
        play = at.counters.play;
        return takes;
    }
    if (std::memcmp(at.cards, table.cards, sizeof(Card) * table.cardCount) == 0 &&
        std::memcmp(at.piles, table.piles, sizeof(Pile) * table.pileCount) == 0) {
        putCounters(at.counters);
        return takes;
    }
    restore(at);
    play = asked;
    takes = acceptTarget() >= 0;
    restore(at);
    return takes;
}

// The table holds the cards and counters it held at here.
bool unchanged(const Position& here) {
    return std::memcmp(here.cards, table.cards, sizeof(Card) * table.cardCount) == 0 &&
           here.counters.redealsUsed == table.redealsUsed && here.counters.dealButtonUses == table.dealButtonUses &&
           here.counters.rules.gameByte == table.rules.gameByte &&
           here.counters.rules.gameCounter == table.rules.gameCounter && here.counters.random == randomStateNow();
}

// Whether the table now is a new child of here: settled, changed, neither the parent nor seen. Its
// hash and score go to child.
bool judge(Work& w, std::uint64_t parent, const Position& here, Child& child) {
    if (!settled() || play.quietOver) return false;
    if (!play.quietWon && unchanged(here)) return false;
    const std::uint64_t h = positionHash();
    if (h == parent || w.seen.has(h)) return false;
    child.hash = h;
    child.score = play.quietWon ? 1 << 30 : evaluate(w.plan.weighBuried || w.places, w.places);
    return true;
}

// Adds a judged child unless another move reached its position; true when it wins.
bool push(Work& w, int first, const SolverMove& move, const Child& child) {
    // Of two ways to the same position the one with fewer taps is kept: a mark the next tap only
    // clears (Pyramid's stock tap) is no part of a player's move.
    for (int i = first; i < w.childTop; ++i)
        if (w.children[i].hash == child.hash) {
            if (move.tapCount < w.children[i].move.tapCount) w.children[i].move = move;
            return false;
        }
    if (w.childTop >= ChildCapacity) {
        w.truncated = true;
        return false;
    }
    w.children[w.childTop] = child;
    w.children[w.childTop++].move = move;
    return child.score == 1 << 30;
}

// Adds the child on the table now, unless nothing changed, it was seen, or another move reached it.
bool addChild(Work& w, int first, const SolverMove& move, std::uint64_t parent, const Position& here) {
    Child child{};
    return judge(w, parent, here, child) && push(w, first, move, child);
}

// Every move from the position here (on the table); returns the first child index. A winning
// move, when one turns up, is the only child.
int expand(Work& w, const Position& here, std::uint64_t parent) {
    const int first = w.childTop;
    TapPoint points[MaxTaps];
    int above[MaxCards];
    const int n = tapPoints(points, above);
    // Each pile's cards from the top down: where a tap on a covered card lifts nothing, the cards
    // under it, whose runs hold that one's, are not tried.
    std::stable_sort(points, points + n, [](const TapPoint& a, const TapPoint& b) {
        const int oa = a.card >= 0 ? table.cards[a.card].order : -1;
        const int ob = b.card >= 0 ? table.cards[b.card].order : -1;
        return oa > ob;
    });
    bool dead[MaxPiles] = {};
    // A pile stacks where each card lies on the one below it: only there does a covered card's run
    // hold the runs of the cards under it (Pyramid's rows lie side by side).
    bool stacks[MaxPiles];
    for (int p = 0; p < table.pileCount; ++p) stacks[p] = true;
    for (int c = 0; c < table.cardCount; ++c)
        if (above[c] >= 0 && !overlap(cardRect(c), cardRect(above[c]))) stacks[table.cards[c].pile] = false;
    auto won = [&](const SolverMove& m) {
        w.childTop = first;
        w.children[w.childTop++] = {m, 0, 1 << 30};
        return first;
    };
    if (dealButtonShown()) {
        SolverMove m{};
        m.taps[0] = {TapKind::DealButton, static_cast<std::int16_t>(fansDealButtonX + fansDealButtonWidth / 2),
                     static_cast<std::int16_t>(fansDealButtonY + fansDealButtonHeight / 2)};
        m.tapCount = 1;
        m.card = m.pile = -1;
        doTap(m.taps[0]);
        if (addChild(w, first, m, parent, here)) return won(m);
        restore(here);
    }
    // First every first tap alone, each from here: what it leaves tells which points may take part
    // in a two-tap move. A point whose tap alone changes nothing is not offered as a marked card's
    // partner: a partner the game ignores by itself only clears the mark, and the mark games' pairs
    // are of cards that answer a tap. The children then join point by point, each point's one-tap
    // child before its two-tap ones, as though each point were played out in turn.
    enum Outcome : std::uint8_t { Inert, Moved, Lifted, Marked };
    Outcome outcome[MaxTaps];
    bool pending[MaxTaps];  // the point's first tap alone made a child, kept in w.single
    int heldAt[MaxTaps];    // the point's position after its first tap in w.held, or -1
    Tap again[MaxTaps];     // the tap that lifts a card the first tap only brought to its pile's top
    bool twice[MaxTaps];
    int heldCount = 0;
    int end = n;  // a first tap that wins ends the points to look at
    for (int i = 0; i < n; ++i) {
        outcome[i] = Moved;  // a point not looked at may be anything
        pending[i] = false;
        heldAt[i] = -1;
        twice[i] = false;
    }
    for (int i = 0; i < n && end == n; ++i) {
        const int c = points[i].card;
        const bool covered = c >= 0 && !isTop(c) && isTableau(table.cards[c].pile);
        outcome[i] = Inert;
        if (covered && dead[table.cards[c].pile]) {
            w.pruned = true;
            continue;
        }
        doTap({TapKind::Tap, points[i].x, points[i].y});
        // A tap that only brings a card to the top of a pile whose order counts for nothing (Flower
        // Garden's bouquet) is no move of its own: the card is lifted from there at once.
        if (c >= 0 && settled() && orderFree(here.cards[c].pile) &&
            here.cards[c].order + 1 < here.piles[here.cards[c].pile].count && isTop(c)) {
            int x, y;
            if (cardPoint(c, -1, x, y)) {
                again[i] = {TapKind::Tap, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
                twice[i] = true;
                doTap(again[i]);
            }
            if (!twice[i] || !play.dragging) {
                twice[i] = false;
                restore(here);
                continue;
            }
        }
        if (settled()) {
            const bool same = !play.quietWon && unchanged(here);
            if (same && covered && stacks[here.cards[c].pile]) dead[here.cards[c].pile] = true;
            outcome[i] = same ? Inert : Moved;
            pending[i] = judge(w, parent, here, w.single[i]);
            if (pending[i] && w.single[i].score == 1 << 30) end = i;
        } else if (play.dragging && play.selected >= 0) {
            outcome[i] = Lifted;
        } else if (play.highlighted >= 0) {
            outcome[i] = Marked;
        } else {
            outcome[i] = Moved;
        }
        if (outcome[i] == Lifted || outcome[i] == Marked) {
            save(w.held[heldCount]);
            heldAt[i] = heldCount++;
        }
        restore(here);
    }
    for (int i = 0; i < n && i <= end; ++i) {
        SolverMove m{};
        m.taps[0] = {TapKind::Tap, points[i].x, points[i].y};
        m.tapCount = 1;
        m.card = points[i].card;
        m.pile = -1;
        if (pending[i] && push(w, first, m, w.single[i])) return won(m);
        if (i == end || heldAt[i] < 0) continue;
        if (twice[i]) m.taps[m.tapCount++] = again[i];
        const int next = m.tapCount;
        const Position& lifted = w.held[heldAt[i]];
        restore(lifted);
        int liftedTops[MaxPiles];
        findTops(liftedTops);
        core::readTable(w.liftedView);
        if (outcome[i] == Lifted) {
            const int source = table.cards[play.selected].pile;
            // A group offered to one empty place is not offered to another of its class and card
            // size, nor a whole pile to an empty place of its own class: each makes the same position
            // under other pile numbers. Such a search no longer covers every position, so it proves
            // nothing lost.
            const bool wholePile = table.cards[play.selected].order == 0;
            bool emptyTried[2] = {};
            const bool fromHome = isFoundation(source);
            for (int p = 0; p < table.pileCount; ++p) {
                if (p == source) continue;
                // A card from one foundation to another only renames the piles it lies on.
                if (fromHome && isFoundation(p)) {
                    w.pruned = true;
                    continue;
                }
                const int kind = pileKind(p);
                const bool emptyLike =
                    kind >= 0 && table.piles[p].count == 0 && table.piles[p].style == table.piles[source].style;
                if (emptyLike && (emptyTried[kind] || (wholePile && kind == pileKind(source)))) {
                    w.pruned = true;
                    continue;
                }
                play.targetPile = p;
                const bool takes = takesHere(lifted, liftedTops, w.liftedView);
                int x, y;
                if (!takes || !pilePoint(p, x, y)) continue;
                m.taps[next] = {TapKind::Tap, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
                m.tapCount = static_cast<std::uint8_t>(next + 1);
                m.pile = static_cast<std::int16_t>(p);
                if (emptyLike) emptyTried[kind] = true;
                doTap(m.taps[next]);
                if (addChild(w, first, m, parent, here)) return won(m);
                restore(lifted);
            }
        } else {
            // The marked card's partner: any card of its own pile, elsewhere a pile's top or place. A
            // marked run (its first card is not a top) goes only where the game's acceptance takes
            // that card; a waste's top may pair with it (Pyramid) and is always offered.
            const int marked = play.highlighted;
            const int own = table.cards[marked].pile;
            const bool run = !isTop(marked);
            // The cards lying on one another through the marked one, up and down its pile, are one
            // stack with it: tapping another of them marks or lifts anew, it is no partner.
            bool holds[MaxCards] = {};
            for (int b = marked, a = above[marked]; a >= 0 && overlap(cardRect(b), cardRect(a));
                 b = a, a = above[a])
                holds[a] = true;
            int under[MaxCards];
            for (int k = 0; k < table.cardCount; ++k) under[k] = -1;
            for (int k = 0; k < table.cardCount; ++k)
                if (above[k] >= 0) under[above[k]] = k;
            for (int a = marked, b = under[marked]; b >= 0 && overlap(cardRect(b), cardRect(a));
                 a = b, b = under[b])
                holds[b] = true;
            for (int j = 0; j < n; ++j) {
                if (j == i) continue;
                const int c = points[j].card;
                if (c >= 0 && table.cards[c].pile != own && !isTop(c)) continue;
                if (outcome[j] == Inert || (c >= 0 && holds[c])) {
                    w.pruned = true;
                    continue;
                }
                const int pile = c >= 0 ? table.cards[c].pile : pileAt(points[j].x, points[j].y);
                if (run && pile >= 0 && pile != own && !isWaste(pile)) {
                    play.selected = marked;
                    play.targetPile = pile;
                    play.movingCount = 1;
                    if (!takesHere(lifted, liftedTops, w.liftedView)) continue;
                }
                m.taps[1] = {TapKind::Tap, points[j].x, points[j].y};
                m.tapCount = 2;
                m.pile = static_cast<std::int16_t>(pile);
                doTap(m.taps[1]);
                if (addChild(w, first, m, parent, here)) return won(m);
                restore(lifted);
            }
        }
        restore(here);
    }
    return first;
}

bool outOfBudget(Work& w) {
    if (w.outOfTime) return true;
    if (w.expanded >= w.nodeBudget ||
        ((w.expanded & 15) == 0 && std::chrono::steady_clock::now() >= w.deadline))
        w.outOfTime = true;
    return w.outOfTime;
}

// Puts node n's position on the table: the nearest kept ancestor, then the moves down from it.
void rebuild(Work& w, int n) {
    int chain[MaxSolution];
    int k = 0;
    int at = n;
    while (at > 0 && !w.kept.has(w.nodes[at].kept) && k < MaxSolution) {
        chain[k++] = at;
        at = w.nodes[at].parent;
    }
    if (at > 0)
        w.kept.put(w.nodes[at].kept);
    else
        restore(w.start);
    while (k > 0) {
        const SolverMove& m = w.nodes[chain[--k]].move;
        for (int t = 0; t < m.tapCount; ++t) doTap(m.taps[t]);
    }
}

int cardsHome() {
    int n = 0;
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        n += !card.dealt || (card.pile >= 0 && (isFoundation(card.pile) || isSideFoundation(card.pile)));
    }
    return n;
}

int lineOf(Work& w, int n, const SolverMove* last, SolverMove* out) {
    int depth = w.nodes[n].depth + (last ? 1 : 0);
    int k = depth;
    if (last) out[--k] = *last;
    for (int at = n; at > 0; at = w.nodes[at].parent) out[--k] = w.nodes[at].move;
    return depth;
}

// Best first: the most promising position found so far is expanded next; ties go to the deeper, so
// that a plateau (every move one card home, as in Golf) is dived through rather than swept.
bool search(Work& w, Solution& out) {
    w.nodeCount = 1;
    w.nodes[0] = {-1, 0, {}, -1};
    w.queue.clear();
    w.queue.push_back({0, 0});
    w.seen.add(positionHash());
    while (!w.queue.empty()) {
        if (outOfBudget(w)) return false;
        std::pop_heap(w.queue.begin(), w.queue.end());
        const int n = w.queue.back().node;
        w.queue.pop_back();
        ++w.expanded;
        rebuild(w, n);
        w.mostHome = std::max(w.mostHome, cardsHome());
        save(w.here);
        w.nodes[n].kept = w.kept.keep();
        const std::uint64_t hash = positionHash();
        w.childTop = 0;
        expand(w, w.here, hash);
        const int depth = w.nodes[n].depth + 1;
        for (int i = 0; i < w.childTop; ++i) {
            const Child& child = w.children[i];
            if (child.score == 1 << 30) {
                out.moveCount = lineOf(w, n, &child.move, out.moves);
                return true;
            }
            if (depth >= MaxSolution || w.nodeCount >= NodeCapacity) {
                w.truncated = true;
                continue;
            }
            w.seen.add(child.hash);
            w.nodes[w.nodeCount] = {n, depth, child.move, -1};
            const std::int64_t dive = w.plan.dive ? static_cast<std::int64_t>(depth) << 40 : 0;
            // A plan that counts the moves made prefers the shorter of two lines alike.
            const int steps = w.places ? w.places->move * depth : 0;
            w.queue.push_back({dive + static_cast<std::int64_t>(child.score - steps) * 4096 + depth, w.nodeCount});
            std::push_heap(w.queue.begin(), w.queue.end());
            ++w.nodeCount;
        }
    }
    return false;
}

// Quiet, with nothing lifted or marked; the caller's position is kept in outside.
void enterQuiet(Position& outside) {
    save(outside);
    play.quiet = true;
    play.quietWon = false;
    play.quietOver = false;
    play.dragging = false;
    play.selected = -1;
    play.highlighted = -1;
}

void leaveQuiet(const Position& outside, bool was) {
    restore(outside);
    play.quiet = was;
}

// A point of the play area where a tap meets the card: the one cardPoint names, or where that meets
// another card or lies outside, the first of the card's points that does (a strip of a pixel or two
// where a long pile's fan closes up, the part of a card the area's edge leaves).
bool reachCard(int c, int above, int& x, int& y) {
    if (cardPoint(c, above, x, y) && cardAt(x, y) == c) return true;
    const CardRect r = cardRect(c);
    for (int j = 1; j < r.height; ++j)
        for (int i = r.width / 2 % 4 + 1; i < r.width; i += 4) {
            x = r.x + i;
            y = r.y + j;
            if (inArea(x, y) && cardAt(x, y) == c) return true;
        }
    return false;
}

// A point of the play area where a tap offers the lifted group or marked run to pile p.
bool reachPile(int p, int& x, int& y) {
    if (pilePoint(p, x, y) && pileUnderTap(x, y) == p) return true;
    const Pile& pile = table.piles[p];
    const Offset o = topOffset(p);
    const CardGeometry& g = table.geometry[pile.style];
    for (int j = 1; j < g.height; ++j)
        for (int i = g.width / 2 % 4 + 1; i < g.width; i += 4) {
            x = pile.x + o.dx + i;
            y = pile.y + o.dy + j;
            if (inArea(x, y) && pileUnderTap(x, y) == p) return true;
        }
    return false;
}

// A point of the play area where a tap meets the empty pile p's place and no card: its middle, or
// where a card of another pile's fan lies there, the first point of the place clear of cards.
bool reachEmptyPile(int p, int& x, int& y) {
    const CardRect r = pileRect(p);
    x = r.x + r.width / 2;
    y = r.y + r.height / 2;
    if (inArea(x, y) && cardAt(x, y) < 0 && pileAt(x, y) == p) return true;
    for (int j = 1; j < r.height; ++j)
        for (int i = r.width / 2 % 4 + 1; i < r.width; i += 4) {
            x = r.x + i;
            y = r.y + j;
            if (inArea(x, y) && cardAt(x, y) < 0 && pileAt(x, y) == p) return true;
        }
    return false;
}

// Where the top card of pile p goes, or its empty place.
CardRect topPlace(int p) {
    const Pile& pile = table.piles[p];
    const Offset o = topOffset(p);
    const CardGeometry& g = table.geometry[pile.style];
    return {pile.x + o.dx, pile.y + o.dy, g.width, g.height};
}

// The pan that brings rects a and b whole into the play area along the axis the table pans on: a press
// on the empty table and a release that far on, both inside the area. False where no pan does it.
bool panInto(const CardRect& a, const CardRect& b, Tap& pan) {
    if (!play.panX && !play.panY) return false;
    const bool alongX = play.panX;
    const int size = alongX ? table.areaW : table.areaH;
    const int lo = alongX ? std::min(a.x, b.x) : std::min(a.y, b.y);
    const int hi = alongX ? std::max(a.x + a.width, b.x + b.width) : std::max(a.y + a.height, b.y + b.height);
    constexpr int Margin = 2;
    if (hi - lo > size - 2 * Margin) return false;
    const int d = lo < Margin ? Margin - lo : hi > size - Margin ? size - Margin - hi : 0;
    // (A release within a pixel or two of the press is a tap, not a pan.)
    if (d > -2 && d < 2) return false;
    for (int y = 1; y < table.areaH; y += 3)
        for (int x = 1; x < table.areaW; x += 3) {
            const int ex = alongX ? x + d : x, ey = alongX ? y : y + d;
            if (!inArea(x, y) || !inArea(ex, ey) || cardAt(x, y) >= 0 || pileUnderTap(x, y) >= 0 ||
                pileAt(x, y) >= 0)
                continue;
            pan = {TapKind::Pan, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                   static_cast<std::int16_t>(ex), static_cast<std::int16_t>(ey)};
            return true;
        }
    return false;
}

// The taps that make the core's line, played quietly on the table from the search's start as they go;
// false when a move's taps do not make the position the core says they make.
bool tapLine(Work& w, const core::Game& game, const core::Move* line, int count, Solution& out) {
    restore(w.start);
    for (int i = 0; i < count; ++i)
        if (playCoreMove(game, line[i], out.moves[i]) != CoreTaps::Made) return false;
    out.moveCount = count;
    return true;
}

}  // namespace

CoreTaps playCoreMove(const core::Game& game, const core::Move& m, SolverMove& move) {
    core::Position here, expect, now;
    core::read(game, here);
    expect = here;
    move = {};
    move.card = move.pile = -1;
    const bool was = play.quiet;
    // Each tap played quietly as it is written down.
    auto tap = [&](const Tap& t) {
        move.taps[move.tapCount++] = t;
        play.quiet = true;
        doTap(t);
        play.quiet = was;
    };
    // Where a card or a pile the move taps lies beyond the play area's edge, a pan of the table brings it
    // in first (and the pans are undone where the move still cannot be made, so that nothing was).
    int panned = 0;
    auto panTo = [&](const CardRect& a, const CardRect& b) {
        Tap pan;
        if (move.tapCount + 2 > MaxMoveTaps || !panInto(a, b, pan)) return false;
        const int beforeX = play.panTotalX, beforeY = play.panTotalY;
        tap(pan);
        ++panned;
        return play.panTotalX != beforeX || play.panTotalY != beforeY;
    };
    auto outOfReach = [&]() {
        play.quiet = true;
        for (int t = move.tapCount - 1; t >= 0 && panned > 0; --t)
            if (move.taps[t].kind == TapKind::Pan) {
                panTable(move.taps[t].x - move.taps[t].toX, move.taps[t].y - move.taps[t].toY);
                --panned;
            }
        play.quiet = was;
        return CoreTaps::OutOfReach;
    };
    // The table now holds the position the core's move makes.
    auto matches = [&] {
        core::read(game, now);
        return std::memcmp(now.start, expect.start, static_cast<std::size_t>(game.pileCount) + 1) == 0 &&
               std::memcmp(now.card, expect.card, now.start[game.pileCount]) == 0 &&
               now.redealsUsed == expect.redealsUsed && now.gameByte == expect.gameByte;
    };
    int x, y;
    const bool won = game.moves->apply(game, expect, m);
    // The win this move's taps make, not one an earlier line left standing.
    play.quietWon = false;
    if (m.kind == core::MoveKind::Group) {
        // A tap on the group's foot, one on the pile it goes to.
        if (m.count < 1 || here.count(m.from) < m.count + m.place) return CoreTaps::Differ;
        if (m.place > 0 && m.count != 1) return CoreTaps::Differ;
        const int foot = here.pile(m.from)[here.count(m.from) - m.count - m.place] & core::CardBits;
        // Where a tap on a column's top sends it home, that tap is the whole move.
        const bool sends = currentHooks().tapSendsColumnTop && m.count == 1 &&
                           game.pileClass[m.from] == PileClass::Tableau &&
                           game.pileClass[m.to] == PileClass::Foundation;
        int above[MaxCards];
        cardsAbove(above);
        int tx, ty;
        const bool footIn = reachCard(foot, above[foot], x, y), pileIn = sends || reachPile(m.to, tx, ty);
        if (!footIn || !pileIn) {
            // One pan that brings both in; or one to the foot now, and to the pile once the group is lifted.
            if ((sends || !panTo(cardRect(foot), topPlace(m.to))) && !footIn &&
                !panTo(cardRect(foot), cardRect(foot)))
                return outOfReach();
            cardsAbove(above);
            if (!reachCard(foot, above[foot], x, y)) return outOfReach();
        }
        if (m.place > 0) {
            // A card below the top is tapped up to it first, then lifted from there.
            tap({TapKind::Tap, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
            if (!isTop(foot) || !reachCard(foot, -1, x, y)) return CoreTaps::Differ;
        }
        // (A one-tap move names no pile, as the table's search names its single taps.)
        move.card = static_cast<std::int16_t>(foot);
        move.pile = sends ? -1 : m.to;
        tap({TapKind::Tap, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
        // The second tap's place as the first left the table (the group lifted, the run marked). Where the
        // first tap's release already dropped the group on the pile it goes to (a fan reaching over the
        // pile it leaves), that tap is the whole move; dropped elsewhere, no taps make this move.
        const bool dropped = !sends && settled() && (play.quietWon || matches());
        if (dropped) move.pile = -1;
        if (!sends && !dropped && !(play.dragging && play.selected == foot) && play.highlighted != foot)
            return CoreTaps::OutOfReach;
        if (!sends && !dropped) {
            if (!reachPile(m.to, tx, ty) &&
                (!panTo(topPlace(m.to), topPlace(m.to)) || !reachPile(m.to, tx, ty)))
                return CoreTaps::OutOfReach;
            tap({TapKind::Tap, static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty)});
        }
    } else if (m.kind == core::MoveKind::Discard) {
        // A tap on each card, the first alone where it goes by itself.
        if (m.count >= here.count(m.from) || m.place >= here.count(m.to)) return CoreTaps::Differ;
        int cards[2];
        const int n = core::discarded(here, m, cards);
        int above[MaxCards];
        cardsAbove(above);
        int tx = 0, ty = 0;
        if (!reachCard(cards[0], above[cards[0]], x, y) ||
            (n == 2 && !reachCard(cards[1], above[cards[1]], tx, ty)))
            return CoreTaps::OutOfReach;
        move.card = static_cast<std::int16_t>(cards[0]);
        if (n == 2) move.pile = m.to;
        tap({TapKind::Tap, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
        if (n == 2) tap({TapKind::Tap, static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty)});
    } else if (m.kind == core::MoveKind::Redeal) {
        // A tap on the empty stock's place, where no card of another pile's fan lies over it.
        if (!reachEmptyPile(m.from, x, y)) return CoreTaps::OutOfReach;
        move.pile = m.from;
        tap({TapKind::Tap, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    } else {
        // A tap on the stock's top card, or on the back to turn.
        const int card = here.top(m.from);
        if (card < 0) return CoreTaps::Differ;
        if (!reachCard(card, -1, x, y) &&
            (!panTo(cardRect(card), cardRect(card)) || !reachCard(card, -1, x, y)))
            return outOfReach();
        move.card = static_cast<std::int16_t>(card);
        tap({TapKind::Tap, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    }
    // A win ends the deal however the play-out left the table; short of it, nothing stays lifted.
    if (play.quietWon != won) return CoreTaps::Differ;
    if (won) return CoreTaps::Made;
    if (!settled()) return CoreTaps::Differ;
    return matches() ? CoreTaps::Made : CoreTaps::Differ;
}

std::uint64_t positionHash() {
    std::uint64_t h = 0;
    // A foundation whose cards stay put shows the rules its top card and its count only: the order
    // the cards went home in makes no other position (Golf's one pile takes every card in any order).
    const bool settledHome = !table.rules.foundationCardsMovable;
    int homeTop[MaxPiles];
    for (int p = 0; p < table.pileCount; ++p) homeTop[p] = -1;
    // One pass: the cards at home gather their piles' tops, the others are summed in at once.
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (settledHome && card.dealt && card.pile >= 0 && isFoundation(card.pile)) {
            const int t = homeTop[card.pile];
            if (t < 0 || table.cards[t].order < card.order) homeTop[card.pile] = c;
            continue;
        }
        // Cards alike are one: two decks' twins may trade places without making a new position.
        const std::uint64_t key = (static_cast<std::uint64_t>(card.suit * 13 + card.rank) << 40) ^
                                  (static_cast<std::uint64_t>(card.pile + 1) << 24) ^
                                  (static_cast<std::uint64_t>(orderFree(card.pile) ? 0 : card.order & 0xFFFF) << 4) ^
                                  (static_cast<std::uint64_t>(card.faceUp != 0) << 1) ^ (card.dealt != 0);
        h += mix(key);
    }
    for (int p = 0; p < table.pileCount; ++p)
        if (homeTop[p] >= 0) {
            const Card& top = table.cards[homeTop[p]];
            h += mix(0xF0F0ull ^ (static_cast<std::uint64_t>(p) << 40) ^
                     (static_cast<std::uint64_t>(table.piles[p].count) << 20) ^
                     static_cast<std::uint64_t>(top.suit * 13 + top.rank));
        }
    // Without a limit the redeals counted change nothing the rules read.
    const std::uint64_t redeals = table.redealLimit == -1 ? 0 : static_cast<std::uint32_t>(table.redealsUsed);
    h ^= mix((redeals << 32) ^ static_cast<std::uint32_t>(table.dealButtonUses));
    h ^= mix(0x5eedull ^ (static_cast<std::uint64_t>(table.rules.gameByte) << 32) ^
             static_cast<std::uint32_t>(table.rules.gameCounter));
    h ^= mix(0xbadull + randomStateNow());
    h ^= mix(0xfbull + static_cast<std::uint64_t>(table.foundationBase + 1));
    return h == 0 ? 1 : h;
}

void playMove(const SolverMove& move, bool quiet) {
    const bool was = play.quiet;
    play.quiet = quiet;
    for (int t = 0; t < move.tapCount; ++t) doTap(move.taps[t]);
    play.quiet = was;
}

void solve(const Budget& budget, Solution& out) {
    const auto start = std::chrono::steady_clock::now();
    Work& w = work();
    static Position outside;
    const bool was = play.quiet;
    const bool undoEnabled = history.undoEnabled;
    enterQuiet(outside);
    w.expanded = 0;
    w.mostHome = 0;
    bool hidden = stockCount() > 0;
    for (int c = 0; c < table.cardCount && !hidden; ++c)
        hidden = table.cards[c].dealt && table.cards[c].pile >= 0 && !table.cards[c].faceUp;
    save(w.start);
    learnFoundations();
    restore(w.start);
    // A game whose moves are on the core is searched there, its line turned into taps afterwards.
    static core::Game game;
    static core::Position corePosition;
    bool onCore = core::load(game, corePosition);
    out.moveCount = 0;
    out.verdict = Verdict::Unknown;
    out.plan = -1;
    out.planNodes = 0;
    // The plans in turn, each with an even share of what the ones before left.
    const bool one = budget.plan >= 0 && budget.plan < PlanCount;
    for (int k = one ? budget.plan : 0; k < PlanCount && out.verdict == Verdict::Unknown; ++k) {
        const auto now = std::chrono::steady_clock::now();
        const long msLeft = budget.ms - std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
        if (msLeft <= 0 || w.expanded >= budget.nodes || (one && k != budget.plan)) break;
        const int shares = one ? 1 : PlanCount - k;
        const long before = w.expanded;
        // Where cards wait in free places every plan weighs them, each with its own weights, best first.
        w.places = freePlaces() ? &placePlans[k] : nullptr;
        w.plan = w.places ? Plan{true, false} : plans[k];
        if (!onCore) w.seen.clear();
        w.nodeBudget = w.expanded + (budget.nodes - w.expanded + shares - 1) / shares;
        w.deadline = now + std::chrono::milliseconds((msLeft + shares - 1) / shares);
        w.outOfTime = w.truncated = w.pruned = false;
        restore(w.start);
        if (onCore) {
            static CoreSearch cs;
            cs.nodeBudget = w.nodeBudget;
            cs.deadline = w.deadline;
            cs.places = w.places;
            cs.weighBuried = w.plan.weighBuried;
            cs.runsHome = foundationsTakeRuns();
            cs.dive = w.plan.dive;
            cs.expanded = w.expanded;
            cs.provenOnly = false;
            bool complete = false;
            bool found = searchCore(game, corePosition, cs);
            // Every position searched, but past safe moves that only hold while cards stay home:
            // another plan would exhaust the same positions; the search without them, with all the
            // budget left, decides the deal.
            if (!found && !cs.outOfTime && !cs.truncated && cs.unproven) {
                cs.provenOnly = true;
                cs.nodeBudget = budget.nodes;
                cs.deadline = start + std::chrono::milliseconds(budget.ms);
                found = searchCore(game, corePosition, cs);
                complete = true;
            }
            w.expanded = cs.expanded;
            w.mostHome = std::max(w.mostHome, cs.mostHome);
            w.outOfTime = cs.outOfTime;
            w.truncated = cs.truncated;
            if (found && tapLine(w, game, cs.line, cs.lineCount, out)) {
                out.verdict = Verdict::Won;
                out.plan = k;
                out.planNodes = w.expanded - before;
            } else if (found) {
                // The core and the taps disagree: the taps are the game, so their search decides.
                onCore = false;
                out.moveCount = 0;
                --k;
            } else if (!w.outOfTime && !w.truncated && !cs.unproven) {
                out.verdict = Verdict::Lost;  // every position the moves reach searched
            }
            restore(w.start);
            if (complete && onCore) break;
            continue;
        }
        w.kept.begin();
        if (search(w, out)) {
            out.verdict = Verdict::Won;
            out.plan = k;
            out.planNodes = w.expanded - before;
        } else if (!w.outOfTime && !w.truncated && !w.pruned) {
            out.verdict = Verdict::Lost;  // the whole reachable space searched
        }
    }
    if (out.verdict != Verdict::Won) out.moveCount = 0;
    out.nodes = w.expanded;
    out.mostHome = out.verdict == Verdict::Won ? table.cardCount : w.mostHome;
    out.knowsDeal = hidden;
    out.onCore = onCore;
    leaveQuiet(outside, was);
    history.undoEnabled = undoEnabled;
    out.ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

int rankedMoves(SolverMove* out, int room) {
    Work& w = work();
    static Position outside;
    const bool was = play.quiet;
    enterQuiet(outside);
    w.places = freePlaces() ? &placePlans[0] : nullptr;
    w.plan = plans[0];
    w.seen.clear();
    w.childTop = 0;
    save(w.start);
    learnFoundations();
    restore(w.start);
    expand(w, w.start, positionHash());
    std::vector<int> order(static_cast<std::size_t>(w.childTop));
    for (int i = 0; i < w.childTop; ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&w](int a, int b) { return w.children[a].score > w.children[b].score; });
    const int n = std::min(room, w.childTop);
    for (int i = 0; i < n; ++i) out[i] = w.children[order[static_cast<std::size_t>(i)]].move;
    w.childTop = 0;
    leaveQuiet(outside, was);
    return n;
}

bool bestMove(SolverMove& out) {
    return rankedMoves(&out, 1) > 0;
}

const char* verdictName(Verdict v) {
    switch (v) {
        case Verdict::Won:
            return "won";
        case Verdict::Lost:
            return "lost";
        default:
            return "unknown";
    }
}

int scriptLines(const SolverMove& move, int originX, int originY, char* text, int room) {
    int used = 0;
    for (int t = 0; t < move.tapCount; ++t) {
        const Tap& tap = move.taps[t];
        const int n =
            tap.kind == TapKind::Pan
                ? std::snprintf(text + used, static_cast<std::size_t>(room - used), "drag %d %d %d %d\n",
                                tap.x + originX, tap.y + originY, tap.toX + originX, tap.toY + originY)
                : std::snprintf(text + used, static_cast<std::size_t>(room - used), "tap %d %d\n",
                                tap.x + originX, tap.y + originY);
        if (n < 0 || used + n >= room) return -1;
        used += n;
    }
    return used;
}

void cardName(int card, char* text, int room) {
    static const char* const ranks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[4] = {'D', 'H', 'C', 'S'};
    if (card < 0 || card >= table.cardCount) {
        std::snprintf(text, static_cast<std::size_t>(room), "-");
        return;
    }
    const Card& c = table.cards[card];
    std::snprintf(text, static_cast<std::size_t>(room), "%s%c", ranks[c.rank % 13], suits[c.suit & 3]);
}
