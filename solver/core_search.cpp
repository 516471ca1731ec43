// SPDX-License-Identifier: GPL-3.0-or-later
// The search over the move-level core: best first, positions kept in a ring, hashes kept as they change.
#include "solver/core_search.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "solver/transpositions.h"

namespace {

using core::Game;
using core::Move;
using core::Position;

constexpr int NoBase = 14;
constexpr int Far = 99;

// Piles alike for the rules (class and own building rules) share a salt; their number takes no part
// unless the game's rules say the places count.
std::uint64_t pileSalt(const Game& game, int p) {
    const std::uint64_t place = game.moves->placesCount ? static_cast<std::uint64_t>(p + 1) << 32 : 0;
    const std::uint64_t like = place | static_cast<std::uint64_t>(game.pileClass[p]) << 24 |
                               static_cast<std::uint64_t>(game.rankRule[p]) << 16 |
                               static_cast<std::uint64_t>(game.suitRule[p]) << 8 |
                               static_cast<std::uint8_t>(game.baseRank[p]);
    return 0x51ED270B27ull * (like + 1);
}

// A pile's share of the hash: its cards in order by suit and rank (twins alike), salted by what the
// rules see of the pile but not by its number, so that piles alike are summed as a set.
std::uint64_t pileHash(const Game& game, const Position& at, int p) {
    const int n = at.count(p);
    if (n == 0) return 0;
    std::uint64_t h = pileSalt(game, p);
    // Each pile the stock deals onto gets cards of its own: until the last deal they are not alike.
    const ClassRange dealt = core::dealRange(game);
    if (dealt.size() > 1 && dealt.has(p) && core::dealsToCome(game, at))
        h = mix(h ^ static_cast<std::uint64_t>(p + 1) << 48);
    const std::uint8_t* cards = at.pile(p);
    // A foundation the stock turns onto, whose cards stay put and never go back to the stock, shows
    // the rules its top card only: the order the cards went home in makes no other position.
    const bool settled = game.pileClass[p] == PileClass::Foundation && p == game.waste.first &&
                         !game.rules.foundationCardsMovable &&
                         !(game.redealLimit == -1 || game.redealLimit - at.redealsUsed > 0);
    if (settled) {
        const int top = cards[n - 1] & core::CardBits;
        return mix(h ^ (static_cast<std::uint64_t>(n) << 32) ^
                   static_cast<std::uint64_t>(game.suit[top] * 13 + game.rank[top]));
    }
    for (int k = 0; k < n; ++k) {
        const int c = cards[k] & core::CardBits;
        h = (h ^ static_cast<std::uint64_t>(game.suit[c] * 13 + game.rank[c] + (cards[k] & core::FaceUp))) *
            0x100000001B3ull;
    }
    return mix(h);
}

int cardsHome(const Game& game, const Position& at) {
    int n = 0;
    for (int f = game.foundation.first; f >= 0 && f <= game.foundation.last; ++f) n += at.count(f);
    for (int f = game.sideFoundation.first; f >= 0 && f <= game.sideFoundation.last; ++f) n += at.count(f);
    // Cards the rules took off the table count as home.
    return n + game.cardCount - at.start[game.pileCount];
}

// What a foundation wants next, as the table's scoring reads it.
struct Want {
    int up, rank, suit, room;
};

Want wantOf(const Game& game, const Position& at, int f) {
    const int count = at.count(f);
    Want w{0, 0, -1, 13 - count};
    const int rule = game.rankRule[f];
    if ((rule != RankUp && rule != RankDown) || w.room <= 0) return w;
    const int up = rule == RankUp ? 1 : -1;
    const int top = at.top(f);
    if (top < 0) {
        const int base = game.baseRank[f] != NoBase ? game.baseRank[f] : game.foundationBase;
        if (base < 0 || base > 12) return w;
        w.rank = base;
    } else {
        w.rank = (game.rank[top] + up + 13) % 13;
        if (game.suitRule[f] == SuitSame) w.suit = game.suit[top];
    }
    w.up = up;
    return w;
}

int stepsTo(const Want& w, int suit, int rank) {
    if (w.up == 0 || (w.suit >= 0 && w.suit != suit)) return Far;
    const int steps = ((rank - w.rank) * w.up + 26) % 13;
    return steps < w.room ? steps : Far;
}

// The positions of the nodes expanded last, one after another in a ring of fixed size.
struct Ring {
    static constexpr std::size_t Bytes = std::size_t{32} << 20;
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t stride = 0, pileBytes = 0, cardBytes = 0, gameBytes = 0;
    std::int64_t slots = 0, count = 0;
    void begin(const Game& game) {
        if (!bytes) bytes.reset(new std::uint8_t[Bytes]);
        pileBytes = static_cast<std::size_t>(game.pileCount) + 1;
        cardBytes = static_cast<std::size_t>(game.dealtCount);
        gameBytes = game.moves && game.moves->readsGameByte ? 1 : 0;
        stride = pileBytes + cardBytes + sizeof(std::int16_t) + gameBytes;
        slots = static_cast<std::int64_t>(Bytes / stride);
        count = 0;
    }
    bool has(std::int64_t serial) const { return serial >= 0 && serial >= count - slots; }
    std::uint8_t* slot(std::int64_t serial) const {
        return &bytes[static_cast<std::size_t>(serial % slots) * stride];
    }
    std::int64_t keep(const Position& at) {
        std::uint8_t* b = slot(count);
        std::memcpy(b, at.start, pileBytes);
        std::memcpy(b + pileBytes, at.card, cardBytes);
        std::memcpy(b + pileBytes + cardBytes, &at.redealsUsed, sizeof at.redealsUsed);
        if (gameBytes) b[pileBytes + cardBytes + sizeof at.redealsUsed] = at.gameByte;
        return count++;
    }
    void put(std::int64_t serial, Position& at) const {
        const std::uint8_t* b = slot(serial);
        std::memcpy(at.start, b, pileBytes);
        std::memcpy(at.card, b + pileBytes, cardBytes);
        std::memcpy(&at.redealsUsed, b + pileBytes + cardBytes, sizeof at.redealsUsed);
        at.gameByte = gameBytes ? b[pileBytes + cardBytes + sizeof at.redealsUsed] : 0;
    }
};

struct Node {
    std::int32_t parent;
    Move move;
    std::uint8_t spare;
    std::uint16_t depth;
    std::int64_t kept;  // the ring's serial once expanded, -1 before
};
struct Queued {
    std::int64_t priority;
    std::int32_t node;
    bool operator<(const Queued& o) const { return priority < o.priority; }
};
// The store starts at a million positions and grows, where the memory allows, so that a deal of a few
// million positions can be searched to its end and proved lost.
constexpr int NodeStart = 1 << 20;
#ifdef __EMSCRIPTEN__
constexpr int NodeCapacity = NodeStart;
#else
constexpr int NodeCapacity = 1 << 23;
#endif

struct Work {
    Ring ring;
    FreshTranspositions seen;
    std::vector<Node> nodes;
    std::vector<Queued> queue;
    std::unique_ptr<Position[]> children{new Position[core::MaxMoves]};
    std::uint64_t childHash[core::MaxMoves];
    Work() : nodes(NodeStart) { queue.reserve(NodeStart); }
};

Work& work() {
    static Work w;
    return w;
}

// Puts node n's position into at: the nearest kept ancestor, then the moves down from it.
void rebuild(const Game& game, Work& w, const Position& start, int n, Position& at) {
    int chain[MaxSolution];
    int k = 0;
    int node = n;
    while (node > 0 && !w.ring.has(w.nodes[node].kept) && k < MaxSolution) {
        chain[k++] = node;
        node = w.nodes[node].parent;
    }
    if (node > 0)
        w.ring.put(w.nodes[node].kept, at);
    else
        at = start;
    while (k > 0) game.moves->apply(game, at, w.nodes[chain[--k]].move);
}

// The moves in the order a player's taps would come to them, the highest card in its pile first, then
// by card and by the pile aimed at: where positions score alike, which is searched first decides.
void orderAsTapped(const Position& at, Move* moves, int count) {
    auto key = [&](const Move& m) {
        const int n = at.count(m.from);
        const int k = m.kind == core::MoveKind::Group ? n - m.count : n - 1;
        const int card = k >= 0 && n > 0 ? at.pile(m.from)[k] & core::CardBits : 127;
        const int order = k >= 0 ? k : -1;
        return (127 - order) << 16 | card << 8 | m.to;
    };
    // A few dozen moves: an insertion sort, stable and without a buffer.
    int keys[core::MaxMoves];
    for (int i = 0; i < count; ++i) keys[i] = key(moves[i]);
    for (int i = 1; i < count; ++i) {
        const Move m = moves[i];
        const int k = keys[i];
        int j = i;
        for (; j > 0 && keys[j - 1] > k; --j) {
            moves[j] = moves[j - 1];
            keys[j] = keys[j - 1];
        }
        moves[j] = m;
        keys[j] = k;
    }
}

// Every pile but the two a group move names holds as many cards as before.
bool onlyTwoChanged(const Game& game, const Position& before, const Position& after, const Move& m) {
    for (int p = 0; p < game.pileCount; ++p)
        if (p != m.from && p != m.to && before.count(p) != after.count(p)) return false;
    return true;
}

int lineOf(const Work& w, int n, const Move& last, Move* out) {
    const int depth = w.nodes[n].depth + 1;
    int k = depth;
    out[--k] = last;
    for (int at = n; at > 0; at = w.nodes[at].parent) out[--k] = w.nodes[at].move;
    return depth;
}

}  // namespace

namespace {

// The share of the counters: the redeals used, where they are limited or the rules read them, and the
// game's own byte.
std::uint64_t counterHash(const Game& game, const Position& at) {
    const int counted = game.moves ? game.moves->redealsCounted : 0;
    const int used = game.redealLimit != -1 || at.redealsUsed < counted ? at.redealsUsed : counted;
    const std::uint64_t redeals =
        game.redealLimit == -1 && counted <= 0 ? 0 : mix(0x7EDEA1ull + static_cast<std::uint64_t>(used));
    return at.gameByte ? redeals ^ mix(0x6A3EB7ull + at.gameByte) : redeals;
}

// The game's moves and their consequences are the generic rules' (whatever its safe move).
bool playsByGenericMoves(const Game& game) {
    return game.moves == &core::genericRules || game.moves == &core::genericTwoDeckRules;
}

// A card in pile p can leave it for a foundation only, now and after any move: the generic
// acceptance offers it no other pile, and the waste is not gathered back into the stock.
bool leavesOnlyHome(const Game& game, const Position& at, int p) {
    const Rules& r = game.rules;
    const PileClass k = game.pileClass[p];
    if (p == game.stockPile || (k != PileClass::Tableau && k != PileClass::Reserve && k != PileClass::Waste))
        return false;
    const bool fromReserveOrWaste = k != PileClass::Tableau;
    if (game.tableau.first >= 0) {
        if (r.tableauSourceRule == 0 || (r.tableauSourceRule == 2 && fromReserveOrWaste)) return false;
        switch (r.emptyTableauRule) {
            case -2:
            case -6:
            case -8:
                return false;
            case -4:
                if (k == PileClass::Waste) return false;
                break;
            case -7:
                if (fromReserveOrWaste) return false;
                break;
            default:
                break;
        }
        if (r.emptyTableauRank >= 0 && r.emptyTableauRank <= 12) return false;
    }
    if (r.emptyReserveTakesAny && game.reserve.first >= 0) return false;
    return !(k == PileClass::Waste && game.stockPile >= 0 &&
             (game.redealLimit == -1 || game.redealLimit - at.redealsUsed > 0));
}

}  // namespace

bool neverHome(const Game& game, const Position& at) {
    if (!playsByGenericMoves(game) || game.foundation.first < 0 || game.sideFoundation.first >= 0) return false;
    const int base = game.foundationBase;
    if (base < 0 || base > 12) return false;
    const int first = game.foundation.first;
    const int rankRule = game.rankRule[first], suitRule = game.suitRule[first];
    if (rankRule != RankUp && rankRule != RankDown) return false;
    const bool bySuit = suitRule == SuitSame;
    if (!bySuit && suitRule != SuitAny) return false;
    // Each foundation a run of 13 from the base, ended there (one deck by suits cannot go on).
    const bool oneDeck = game.cardCount <= 52;
    if (!game.rules.wrapStopsAtBase && !(bySuit && oneDeck)) return false;
    // A card given back from a foundation leaves a top another card of its rank may take, but with
    // one deck by suits only below the wanted card.
    if (game.rules.foundationCardsMovable && !(bySuit && oneDeck)) return false;
    bool frozen[MaxPiles];
    bool any = false;
    for (int p = 0; p < game.pileCount; ++p) any |= frozen[p] = leavesOnlyHome(game, at, p);
    if (!any) return false;
    const int up = rankRule == RankUp ? 1 : -1;
    auto step = [&](int c) { return ((game.rank[c] - base) * up + 26) % 13; };
    auto classOf = [&](int c) { return bySuit ? game.suit[c] & 3 : 0; };
    // The cards home at each step of the run from the base, by suit where the foundations build by
    // suit: a card of step k goes home only onto a top of step k - 1, and there are as many of those
    // as cards of step k - 1 home less cards of step k home.
    int home[4][13] = {}, out[4][13] = {};
    for (int f = game.foundation.first; f <= game.foundation.last; ++f) {
        if (game.rankRule[f] != rankRule || game.suitRule[f] != suitRule) return false;
        const std::uint8_t* cards = at.pile(f);
        for (int k = 0; k < at.count(f); ++k) {
            const int c = cards[k] & core::CardBits;
            if (step(c) != k || classOf(c) != classOf(cards[0] & core::CardBits)) return false;
            ++home[classOf(c)][k];
        }
    }
    // For a wanted step k - 1 with no top to go on, the steps k.. that wait for it: those with no top
    // to go on either, as a bit mask.
    unsigned waits[4][13] = {};
    for (int cl = 0; cl < 4; ++cl)
        for (int k = 1; k < 13; ++k)
            for (int j = k; j < 13 && home[cl][j - 1] == home[cl][j]; ++j) waits[cl][k - 1] |= 1u << j;
    // Whether every card of a step still out lies under one that waits for it in a pile it can only
    // leave for home.
    bool buried[4][13];
    for (auto& row : buried)
        for (bool& b : row) b = true;
    for (int p = 0; p < game.pileCount; ++p) {
        if (game.pileClass[p] == PileClass::Foundation) continue;
        const std::uint8_t* cards = at.pile(p);
        unsigned above[4] = {};  // the steps of each class seen above
        for (int k = at.count(p) - 1; k >= 0; --k) {
            const int c = cards[k] & core::CardBits;
            const int cl = classOf(c), s = step(c);
            ++out[cl][s];
            if (!frozen[p] || (above[cl] & waits[cl][s]) == 0) buried[cl][s] = false;
            above[cl] |= 1u << s;
        }
    }
    for (int cl = 0; cl < 4; ++cl)
        for (int s = 0; s + 1 < 13; ++s)
            if (waits[cl][s] != 0 && out[cl][s] > 0 && buried[cl][s]) return true;
    return false;
}

std::uint64_t coreHash(const Game& game, const Position& at) {
    std::uint64_t h = counterHash(game, at);
    for (int p = 0; p < game.pileCount; ++p) h += pileHash(game, at, p);
    return h == 0 ? 1 : h;
}

namespace {

// Runs of one suit in order on the tableau, the top run most (it is the one that can be lifted),
// cards out of order lying on others, face-up cards and emptied columns: where only a whole suit goes
// home, a position is as near a win as its runs are long and its columns free.
int runWeights(const Game& game, const Position& at) {
    const Rules& r = game.rules;
    int score = 0;
    for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p) {
        const std::uint8_t* cards = at.pile(p);
        const int n = at.count(p);
        int run = 0;  // the length of the run of one suit in order ending at k
        for (int k = 0; k < n; ++k) {
            if (!(cards[k] & core::FaceUp)) {
                run = 0;
                continue;
            }
            score += 3;
            run = run == 0 ? 1 : run;
            if (k + 1 == n) {
                score += 6 * run * run;
                break;
            }
            const int here = cards[k] & core::CardBits, next = cards[k + 1] & core::CardBits;
            const bool builds = core::rankFits(game, r.tableauRankRule, next, here);
            if ((cards[k + 1] & core::FaceUp) && game.suit[next] == game.suit[here] && builds) {
                ++run;
            } else {
                score += 3 * run * run;
                run = 0;
                if (!builds) score -= 25;
            }
        }
        if (n == 0) score += 40;
    }
    // The stock's cards are hidden cards too: without their weight the search never deals again once
    // the columns look tidy, and every suit needs some of them.
    if (game.stockPile >= 0) score -= 12 * at.count(game.stockPile);
    return score;
}

}  // namespace

int coreScore(const Game& game, const Position& at, bool weighBuried, bool runsHome) {
    const Rules& r = game.rules;
    int score = 100 * cardsHome(game, at);
    int downs = 0;
    for (int p = 0; p < game.pileCount; ++p) {
        if (p == game.stockPile || game.pileClass[p] == PileClass::Foundation) continue;
        const std::uint8_t* cards = at.pile(p);
        for (int k = 0; k < at.count(p); ++k) downs += (cards[k] & core::FaceUp) == 0;
    }
    score -= 30 * downs;
    // Where the game says so, the stock holds cards not yet in play: a deal is progress.
    if (game.moves && game.moves->dealIsProgress && game.stockPile >= 0)
        score -= 12 * at.count(game.stockPile);
    for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p) {
        const std::uint8_t* cards = at.pile(p);
        for (int k = 0; k + 1 < at.count(p); ++k) {
            if (!(cards[k] & core::FaceUp) || !(cards[k + 1] & core::FaceUp)) continue;
            const int c = cards[k] & core::CardBits, a = cards[k + 1] & core::CardBits;
            if (core::suitFits(game, r.tableauSuitRule, a, c) &&
                core::rankFits(game, r.tableauRankRule, a, c))
                score += 6;
        }
    }
    // A card lying on one the foundations want soon costs, the more the sooner the most wanted card
    // under it is wanted; where they take whole runs only, the runs are weighed instead.
    if (weighBuried && runsHome) score += runWeights(game, at);
    if (weighBuried && !runsHome) {
        static const int weight[] = {12, 6, 3, 1};
        constexpr int Weighed = sizeof weight / sizeof weight[0];
        Want wants[MaxPiles];
        int wantCount = 0;
        for (int f = game.foundation.first; f >= 0 && f <= game.foundation.last; ++f) {
            wants[wantCount] = wantOf(game, at, f);
            if (wants[wantCount].up != 0) ++wantCount;
        }
        for (int p = 0; p < game.pileCount; ++p) {
            if (p == game.stockPile || game.pileClass[p] == PileClass::Foundation ||
                game.pileClass[p] == PileClass::SideFoundation)
                continue;
            const std::uint8_t* cards = at.pile(p);
            int below = Far;
            for (int k = 0; k < at.count(p); ++k) {
                if (below < Weighed) score -= weight[below];
                const int c = cards[k] & core::CardBits;
                for (int f = 0; f < wantCount; ++f) {
                    const int s = stepsTo(wants[f], game.suit[c], game.rank[c]);
                    if (s < below) below = s;
                }
            }
        }
    }
    for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p)
        if (at.count(p) == 0) score += 25;
    for (int p = game.reserve.first; p >= 0 && p <= game.reserve.last; ++p)
        score += at.count(p) == 0 ? 10 : -12 * at.count(p);
    return score;
}

int coreScore(const Game& game, const Position& at, const PlaceWeights& weights) {
    static const int soon[] = {12, 6, 3, 1};
    constexpr int Soon = sizeof soon / sizeof soon[0];
    int score = 100 * cardsHome(game, at);
    for (int p = game.reserve.first; p >= 0 && p <= game.reserve.last; ++p)
        if (at.count(p) == 0) score += weights.cell;
    Want wants[MaxPiles];
    int wantCount = 0;
    for (int f = game.foundation.first; f >= 0 && f <= game.foundation.last; ++f) {
        wants[wantCount] = wantOf(game, at, f);
        if (wants[wantCount].up != 0) ++wantCount;
    }
    const Rules& r = game.rules;
    for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p) {
        const int n = at.count(p);
        if (n == 0) {
            score += weights.column;
            continue;
        }
        const std::uint8_t* cards = at.pile(p);
        int below = Far;
        int lowest[4] = {13, 13, 13, 13};  // the lowest rank of each suit under the card
        bool ordered = true;               // the cards so far build on one another from the column's foot
        for (int k = 0; k < n; ++k) {
            const int c = cards[k] & core::CardBits;
            const int suit = game.suit[c] & 3, rank = game.rank[c];
            if (below < Soon) score -= weights.soon * soon[below];
            if (lowest[suit] < rank) score -= weights.blocked;
            if (rank < lowest[suit]) lowest[suit] = rank;
            for (int f = 0; f < wantCount; ++f) {
                const int s = stepsTo(wants[f], game.suit[c], rank);
                if (s < below) below = s;
            }
            if (k + 1 < n) {
                const int a = cards[k + 1] & core::CardBits;
                ordered = ordered && core::suitFits(game, r.tableauSuitRule, a, c) &&
                          core::rankFits(game, r.tableauRankRule, a, c);
            } else {
                ordered = false;
            }
            if (ordered) score += weights.inSequence;
        }
    }
    return score;
}

bool searchCore(const Game& game, const Position& start, CoreSearch& s) {
    Work& w = work();
    w.ring.begin(game);
    w.seen.clear();
    w.queue.clear();
    s.outOfTime = s.truncated = s.unproven = false;
    s.lineCount = 0;
    s.dead = 0;
    const bool bounded = playsByGenericMoves(game);
    // A card home is safe to take there at once only if nothing is lost by its staying there; where the
    // game lets foundation cards come back, the card below it or one that lay on it might have been
    // wanted back, which the games' safe moves do not weigh.
    const bool unprovenSafe = game.rules.foundationCardsMovable != 0;
    int nodeCount = 1;
    w.nodes[0] = {-1, {}, 0, 0, -1};
    w.queue.push_back({0, 0});
    w.seen.add(coreHash(game, start));
    Position here;
    Move moves[core::MaxMoves];
    while (!w.queue.empty()) {
        if (s.expanded >= s.nodeBudget ||
            ((s.expanded & 63) == 0 && std::chrono::steady_clock::now() >= s.deadline)) {
            s.outOfTime = true;
            return false;
        }
        std::pop_heap(w.queue.begin(), w.queue.end());
        const int n = w.queue.back().node;
        w.queue.pop_back();
        ++s.expanded;
        rebuild(game, w, start, n, here);
        w.nodes[n].kept = w.ring.keep(here);
        const int home = cardsHome(game, here);
        s.mostHome = std::max(s.mostHome, home);
        if (bounded && neverHome(game, here)) {
            ++s.dead;
            continue;
        }
        // The position's hash as coreHash makes it, each pile's share kept for the children's.
        std::uint64_t piles[MaxPiles];
        std::uint64_t hash = counterHash(game, here);
        for (int p = 0; p < game.pileCount; ++p) hash += piles[p] = pileHash(game, here, p);
        if (hash == 0) hash = 1;
        // Where the Autoplay turns backs up after a move, a back on top elsewhere than the pile a move
        // leaves would change a third pile: then the children are hashed whole.
        int backs = 0;
        for (int p = 0; game.autoplay && p < game.pileCount; ++p)
            backs += p != game.stockPile && here.count(p) > 0 &&
                     !(here.card[here.start[p + 1] - 1] & core::FaceUp);
        int count = game.moves->moves(game, here, moves);
        const int safe = game.moves->safeMove(game, here, moves, count);
        if (safe >= 0 && !(s.provenOnly && unprovenSafe)) {
            s.unproven |= unprovenSafe;
            moves[0] = moves[safe];
            count = 1;
        } else {
            orderAsTapped(here, moves, count);
        }
        const int depth = w.nodes[n].depth + 1;
        // Every child made and hashed first, its place in the table of positions seen fetched while
        // the next is made: looking them up one by one waits on memory each time.
        for (int i = 0; i < count; ++i) {
            const Move& m = moves[i];
            Position& child = w.children[i];
            child = here;
            if (game.moves->apply(game, child, m)) {
                s.lineCount = lineOf(w, n, m, s.line);
                return true;
            }
            // Only the two piles the group left and joined change, unless the move played the deal out
            // or the game's own steps after it (a refill) changed a third pile.
            std::uint64_t h;
            if (m.kind == core::MoveKind::Group && backs == 0 && onlyTwoChanged(game, here, child, m)) {
                h = hash - piles[m.from] - piles[m.to] + pileHash(game, child, m.from) +
                    pileHash(game, child, m.to);
                if (h == 0) h = 1;
            } else {
                h = coreHash(game, child);
            }
            w.childHash[i] = h;
            w.seen.prefetch(h);
        }
        for (int i = 0; i < count; ++i) {
            const Move& m = moves[i];
            const Position& child = w.children[i];
            const std::uint64_t h = w.childHash[i];
            if (h == hash || w.seen.has(h)) continue;
            if (depth >= MaxSolution || nodeCount >= NodeCapacity) {
                s.truncated = true;
                continue;
            }
            if (nodeCount >= static_cast<int>(w.nodes.size()))
                w.nodes.resize(std::min<std::size_t>(w.nodes.size() * 2, NodeCapacity));
            w.seen.add(h);
            w.nodes[nodeCount] = {n, m, 0, static_cast<std::uint16_t>(depth), -1};
            const int score = s.places ? coreScore(game, child, *s.places) - s.places->move * depth
                                       : coreScore(game, child, s.weighBuried, s.runsHome);
            const std::int64_t dive = s.dive ? static_cast<std::int64_t>(depth) << 40 : 0;
            w.queue.push_back({dive + static_cast<std::int64_t>(score) * 4096 + depth, nodeCount});
            std::push_heap(w.queue.begin(), w.queue.end());
            ++nodeCount;
        }
    }
    return false;
}
