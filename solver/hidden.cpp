// The hint over deals sampled anew among the hidden places: a first move good whatever lies face down.
#include "solver/hidden.h"

#include <algorithm>
#include <chrono>

#include "engine/engine.h"

namespace {

// Eight samples: enough that a move good in one deal in four seldom outvotes one good in every deal,
// few enough that each still gets a search of about 80 ms of the hint's second.
constexpr int SampleCount = 8;
// The real deal's search takes at most a third of the budget (it stops at its first win, mostly far
// sooner): the samples need the rest, and its line only breaks ties.
constexpr int RealShareDivisor = 3;
// A sample searched for less than this seldom finds a win; the time is not worth spending.
constexpr int MinSampleMs = 15;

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
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}

Solution& realLine() {
    static Solution s;  // large: kept, not on the stack
    return s;
}

Solution& sampleLine() {
    static Solution s;
    return s;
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

bool chooseHint(int ms, Hint& out) {
    const auto start = std::chrono::steady_clock::now();
    out = Hint{};
    KeptIdentities real;
    real.keep();
    const bool sampling = real.varied();
    Solution& line = realLine();
    Budget budget;
    budget.ms = sampling ? ms / RealShareDivisor : ms;
    solve(budget, line);
    const bool won = line.verdict == Verdict::Won && line.moveCount > 0;
    if (sampling) {
        bool hidden[MaxCards] = {};
        for (int i = 0; i < real.count; ++i) hidden[real.cards[i]] = true;
        Vote votes[SampleCount];
        int voteCount = 0;
        std::uint64_t state = visibleHash();
        // The plan that won the real deal suits the position best: each sample gets it alone, whole.
        Budget sample;
        sample.plan = won ? line.plan : -1;
        for (int k = 0; k < SampleCount; ++k) {
            const int left = ms - elapsedMs(start);
            sample.ms = left / (SampleCount - k);
            if (sample.ms < MinSampleMs) break;
            redealHidden(nextRandom(state));
            solve(sample, sampleLine());
            ++out.samples;
            const Solution& s = sampleLine();
            if (s.verdict != Verdict::Won || s.moveCount == 0) continue;
            int v = 0;
            while (v < voteCount && !sameMove(votes[v].move, s.moves[0], hidden)) ++v;
            if (v == voteCount) votes[voteCount++] = {s.moves[0], 0};
            ++votes[v].wins;
        }
        real.putBack();
        // The most wins; among equals the real deal's line, then the heuristics' choice, then the first seen.
        int best = -1;
        for (int v = 0; v < voteCount; ++v)
            if (best < 0 || votes[v].wins > votes[best].wins) best = v;
        if (best >= 0) {
            int tied = 0;
            for (int v = 0; v < voteCount; ++v) tied += votes[v].wins == votes[best].wins;
            SolverMove heuristic{};
            const bool hasHeuristic = tied > 1 && bestMove(heuristic);
            for (int pass = 0; pass < 2 && tied > 1; ++pass) {
                const bool fromLine = pass == 0;
                if (fromLine ? !won : !hasHeuristic) continue;
                const SolverMove& preferred = fromLine ? line.moves[0] : heuristic;
                int v = 0;
                while (v < voteCount && !(votes[v].wins == votes[best].wins && sameMove(votes[v].move, preferred, hidden)))
                    ++v;
                if (v < voteCount) {
                    best = v;
                    break;
                }
            }
            out.move = votes[best].move;
            out.wins = votes[best].wins;
            out.source = HintSource::Samples;
            // The sample's move names the visible card or the taps; taken from the real line when it is
            // the same move, so that what it names is the real table's.
            if (won && sameMove(out.move, line.moves[0], hidden)) out.move = line.moves[0];
            return true;
        }
    }
    if (won) {
        out.move = line.moves[0];
        out.source = sampling ? HintSource::KnownDeal : HintSource::WonLine;
        return true;
    }
    out.source = HintSource::Heuristics;
    return bestMove(out.move);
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
