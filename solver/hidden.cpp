// SPDX-License-Identifier: GPL-3.0-or-later
// The hint over deals sampled anew among the hidden places: a first move good whatever lies face down.
#include "solver/hidden.h"

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "rules/rules.h"

namespace {

// Eight samples: enough that a move good in one deal in four seldom outscores one good in every deal,
// few enough that each still gets a search of some 40 ms of the hint's second, and as much again
// for counting the likeliest moves on it.
constexpr int SampleCount = 8;
// The real deal's search takes at most a third of the budget (it stops at its first win, mostly far
// sooner): the samples need the rest, and its line only breaks ties.
constexpr int RealShareDivisor = 3;
// A sample searched for less than this seldom finds a win; the time is not worth spending.
constexpr int MinSampleMs = 15;
// Moves looked at when the won line's first move leads back: most positions have far fewer.
constexpr int MaxRanked = 256;
// Of those, the best few searched on for a win in the time left.
constexpr int SearchedAlternatives = 4;

struct Identity {
    std::int32_t suit, rank;
    bool operator<(const Identity& o) const { return suit != o.suit ? suit < o.suit : rank < o.rank; }
};

// splitmix64: the sampling's own numbers, so the game's generator is never drawn on.
std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The hidden cards' identities in one fixed order, dealt to the hidden cards in index order.
int putCanonical(int* cards) {
    const int n = hiddenCards(cards);
    Identity ids[MaxCards];
    for (int i = 0; i < n; ++i) ids[i] = {table.cards[cards[i]].suit, table.cards[cards[i]].rank};
    std::sort(ids, ids + n);
    for (int i = 0; i < n; ++i) {
        table.cards[cards[i]].suit = ids[i].suit;
        table.cards[cards[i]].rank = ids[i].rank;
    }
    return n;
}

// The hidden cards' identities, to put back after sampling.
struct KeptIdentities {
    int cards[MaxCards];
    Identity ids[MaxCards];
    int count = 0;
    void keep() {
        count = hiddenCards(cards);
        for (int i = 0; i < count; ++i) ids[i] = {table.cards[cards[i]].suit, table.cards[cards[i]].rank};
    }
    void putBack() const {
        for (int i = 0; i < count; ++i) {
            table.cards[cards[i]].suit = ids[i].suit;
            table.cards[cards[i]].rank = ids[i].rank;
        }
    }
    // Whether a sample could differ from the real deal: two hidden cards are not alike.
    bool varied() const {
        for (int i = 1; i < count; ++i)
            if (ids[i].suit != ids[0].suit || ids[i].rank != ids[0].rank) return true;
        return false;
    }
};

// What a move does, as the player sees it: a visible card to a pile; else (the stock, a face-down
// card, the Deal button, a place) the taps themselves, which samples share since no place moves.
bool sameMove(const SolverMove& a, const SolverMove& b, const bool* hidden) {
    const bool cardA = a.card >= 0 && !hidden[a.card], cardB = b.card >= 0 && !hidden[b.card];
    if (cardA || cardB) return cardA && cardB && a.card == b.card && a.pile == b.pile;
    if (a.tapCount != b.tapCount) return false;
    for (int t = 0; t < a.tapCount; ++t)
        if (a.taps[t].kind != b.taps[t].kind || a.taps[t].x != b.taps[t].x || a.taps[t].y != b.taps[t].y)
            return false;
    return true;
}

struct Vote {
    SolverMove move;
    int wins;
};

int elapsedMs(std::chrono::steady_clock::time_point since) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
            .count());
}

Solution& realLine() {
    static Solution s;  // large: kept, not on the stack
    return s;
}

Solution& sampleLine() {
    static Solution s;
    return s;
}

struct Sample {
    std::uint64_t seed;  // redealHidden's seed: the sample dealt again
    bool won;
    SolverMove first;  // its won line's first move
};

// The first vote with the most wins, -1 for none.
int mostWins(const Vote* votes, int count) {
    int best = -1;
    for (int v = 0; v < count; ++v)
        if (best < 0 || votes[v].wins > votes[best].wins) best = v;
    return best;
}

// The most wins; among equals the real deal's line, then the heuristics' move, then the first seen.
int preferred(const Vote* votes, int count, const SolverMove* lineFirst, const bool* hidden) {
    const int best = mostWins(votes, count);
    if (best < 0) return -1;
    int tied = 0;
    for (int v = 0; v < count; ++v) tied += votes[v].wins == votes[best].wins;
    if (tied == 1) return best;
    SolverMove heuristic{};
    const bool hasHeuristic = bestMove(heuristic);
    for (int pass = 0; pass < 2; ++pass) {
        const SolverMove* wanted = pass == 0 ? lineFirst : hasHeuristic ? &heuristic : nullptr;
        if (!wanted) continue;
        for (int v = 0; v < count; ++v)
            if (votes[v].wins == votes[best].wins && sameMove(votes[v].move, *wanted, hidden)) return v;
    }
    return best;
}

// A move tried on the table and taken back: the table, the play state, the generator and the undo
// switch as they were, and the move played from nothing lifted or marked, as the search plays its
// moves. One at a time (the kept table is large: static, not on the stack).
struct TriedMove {
    const PlayState playSaved = play;
    const unsigned random = randomStateNow();
    const bool undoEnabled = history.undoEnabled;
    TriedMove() {
        saved() = table;
        play.quietWon = play.quietOver = play.dragging = false;
        play.selected = play.highlighted = -1;
    }
    ~TriedMove() {
        table = saved();
        play = playSaved;
        seedRandom(random);
        history.undoEnabled = undoEnabled;
    }
    TriedMove(const TriedMove&) = delete;
    TriedMove& operator=(const TriedMove&) = delete;
    static Table& saved() {
        static Table kept;
        return kept;
    }
};

// Whether the move, played first on the table now, leaves a deal won within `ms`; the table is put
// back afterwards. A move that changes nothing here wins nothing.
bool winsAfter(const SolverMove& move, int ms, int plan, long nodes = 0) {
    const TriedMove tried;
    const std::uint64_t before = positionHash();
    playMove(move, true);
    bool won = play.quietWon;
    if (!won && !play.quietOver && positionHash() != before) {
        Budget b;
        b.ms = ms;
        b.plan = plan;
        if (nodes > 0) b.nodes = nodes;
        solve(b, sampleLine());
        won = sampleLine().verdict == Verdict::Won;
    }
    return won;
}

// The hash of the position the move leads to; the table is put back afterwards.
std::uint64_t hashAfter(const SolverMove& move) {
    const TriedMove tried;
    playMove(move, true);
    return positionHash();
}

bool leadsBack(const SolverMove& move, const HintHistory* had) {
    return had && !had->empty() && had->count(hashAfter(move)) > 0;
}

}  // namespace

bool isHidden(int card) {
    const Card& c = table.cards[card];
    if (!c.dealt || c.pile < 0) return false;
    if (!c.faceUp) return true;
    return c.pile == table.stockPile && !isTop(card);
}

int hiddenCards(int* out) {
    int n = 0;
    for (int c = 0; c < table.cardCount; ++c)
        if (isHidden(c)) out[n++] = c;
    return n;
}

void redealHidden(std::uint64_t seed) {
    int cards[MaxCards];
    const int n = putCanonical(cards);
    std::uint64_t state = seed;
    // Fisher-Yates over the identities, from the fixed order.
    for (int i = n - 1; i > 0; --i) {
        const int j = static_cast<int>(nextRandom(state) % static_cast<std::uint64_t>(i + 1));
        Card& a = table.cards[cards[i]];
        Card& b = table.cards[cards[j]];
        std::swap(a.suit, b.suit);
        std::swap(a.rank, b.rank);
    }
}

std::uint64_t visibleHash() {
    KeptIdentities real;
    real.keep();
    int cards[MaxCards];
    putCanonical(cards);
    const std::uint64_t h = positionHash();
    real.putBack();
    return h;
}

bool chooseHint(int ms, Hint& out, const HintHistory* had, long nodes) {
    const auto start = std::chrono::steady_clock::now();
    out = Hint{};
    KeptIdentities real;
    real.keep();
    const bool sampling = real.varied();
    Solution& line = realLine();
    Budget budget;
    budget.ms = sampling ? ms / RealShareDivisor : ms;
    if (nodes > 0) budget.nodes = nodes;
    solve(budget, line);
    const bool won = line.verdict == Verdict::Won && line.moveCount > 0;
    if (sampling) {
        bool hidden[MaxCards] = {};
        for (int i = 0; i < real.count; ++i) hidden[real.cards[i]] = true;
        // The plan that won the real deal suits the position best: each sample gets it alone, whole.
        const int plan = won ? line.plan : -1;
        Sample samples[SampleCount];
        Vote votes[SampleCount + 1];
        int sampleCount = 0, voteCount = 0;
        std::uint64_t state = visibleHash();
        // Half of what is left finds the samples' own first moves, the rest counts the likeliest ones
        // exactly.
        const int firstPhaseEnd = elapsedMs(start) + (ms - elapsedMs(start)) / 2;
        for (int k = 0; k < SampleCount; ++k) {
            Budget b;
            b.plan = plan;
            b.ms = (firstPhaseEnd - elapsedMs(start)) / (SampleCount - k);
            if (b.ms < MinSampleMs) break;
            Sample& sample = samples[sampleCount++];
            sample.seed = nextRandom(state);
            redealHidden(sample.seed);
            const Solution& s = sampleLine();
            solve(b, sampleLine());
            sample.won = s.verdict == Verdict::Won && s.moveCount > 0;
            if (!sample.won) continue;
            sample.first = s.moves[0];
            int v = 0;
            while (v < voteCount && !sameMove(votes[v].move, sample.first, hidden)) ++v;
            if (v == voteCount) votes[voteCount++] = {sample.first, 0};
            ++votes[v].wins;
        }
        out.samples = sampleCount;
        if (voteCount > 0) {
            // A sample votes only for the first move its own search found; the real line's first move
            // and the most voted one may win others too, and are counted on every sample.
            int checked[2];
            int checkCount = 0;
            if (won) {
                int v = 0;
                while (v < voteCount && !sameMove(votes[v].move, line.moves[0], hidden)) ++v;
                if (v == voteCount) votes[voteCount++] = {line.moves[0], 0};
                checked[checkCount++] = v;
            }
            const int top = mostWins(votes, voteCount);
            if (checkCount == 0 || checked[0] != top) checked[checkCount++] = top;
            int solvesLeft = 0;
            for (int i = 0; i < checkCount; ++i)
                for (int k = 0; k < sampleCount; ++k)
                    solvesLeft +=
                        !(samples[k].won && sameMove(samples[k].first, votes[checked[i]].move, hidden));
            for (int i = 0; i < checkCount; ++i) {
                const SolverMove move = votes[checked[i]].move;
                int wins = 0;
                bool whole = true;
                for (int k = 0; k < sampleCount && whole; ++k) {
                    if (samples[k].won && sameMove(samples[k].first, move, hidden)) {
                        ++wins;
                        continue;
                    }
                    const int share = (ms - elapsedMs(start)) / solvesLeft--;
                    if (share < MinSampleMs) {
                        whole = false;
                        break;
                    }
                    redealHidden(samples[k].seed);
                    wins += winsAfter(move, share, plan);
                }
                // Counted on part of the samples only, a move keeps its votes.
                if (whole) votes[checked[i]].wins = wins;
            }
        }
        real.putBack();
        // A move back to where the deal has been is no hint, however many samples it wins.
        for (int v = 0; v < voteCount; ++v)
            if (votes[v].wins > 0 && leadsBack(votes[v].move, had)) votes[v].wins = 0;
        const int best = preferred(votes, voteCount, won ? &line.moves[0] : nullptr, hidden);
        if (best >= 0 && votes[best].wins > 0) {
            out.move = votes[best].move;
            out.wins = votes[best].wins;
            out.source = HintSource::Samples;
            // The sample's move names the visible card or the taps; taken from the real line when it is
            // the same move, so that what it names is the real table's.
            if (won && sameMove(out.move, line.moves[0], hidden)) out.move = line.moves[0];
            return true;
        }
    }
    if (won && !leadsBack(line.moves[0], had)) {
        out.move = line.moves[0];
        out.source = sampling ? HintSource::KnownDeal : HintSource::WonLine;
        return true;
    }
    // The moves that lead somewhere new, the heuristics' best first: the first of the best few from which
    // a win is found in the time left, else the best of them. None: every move leads back, or there is none.
    static SolverMove ranked[MaxRanked];
    const int n = rankedMoves(ranked, MaxRanked);
    int fresh[SearchedAlternatives], freshCount = 0, first = -1;
    for (int i = 0; i < n && freshCount < SearchedAlternatives; ++i)
        if (!leadsBack(ranked[i], had)) {
            if (first < 0) first = i;
            if (won || had) fresh[freshCount++] = i;  // searched on only where the plain search was not enough
            else break;
        }
    if (first < 0) return false;
    for (int k = 0; k < freshCount; ++k) {
        const int share = (ms - elapsedMs(start)) / (freshCount - k);
        if (share < MinSampleMs) break;
        if (winsAfter(ranked[fresh[k]], share, -1, nodes)) {
            out.move = ranked[fresh[k]];
            out.source = sampling ? HintSource::KnownDeal : HintSource::WonLine;
            return true;
        }
    }
    out.move = ranked[first];
    out.source = HintSource::Heuristics;
    return true;
}

const char* hintSourceName(HintSource s) {
    switch (s) {
        case HintSource::Samples:
            return "samples";
        case HintSource::KnownDeal:
            return "known-deal";
        case HintSource::WonLine:
            return "won-line";
        case HintSource::Heuristics:
            return "heuristics";
    }
    return "heuristics";
}
