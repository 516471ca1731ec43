// SPDX-License-Identifier: GPL-3.0-or-later
// The move-level core against the engine's own taps and acceptance, and the search over it.
#include "rules/core/core.h"

#include <cstring>
#include <functional>
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <tuple>

#include "rules/games/games.h"
#include "solver/core_search.h"
#include "solver/score.h"
#include "solver/solver.h"
#include "tests/rules_games/host_run.h"

namespace rulestest {
namespace {

constexpr int FreeCell = 18;
constexpr int Diamonds = 0, Hearts = 1, Clubs = 2, Spades = 3;

bool hasOwnTaps(int g);
int canonical(const core::Game& game, const core::Position& at, int card, int p);

struct CoreTest : HostTest {
    struct Saved {
        Table table;
        PlayState play;
    };
    static Saved save() { return {table, play}; }
    static void restore(const Saved& s) {
        table = s.table;
        play = s.play;
    }
    // A walk of at most `steps` moves from the deal of game g at seed: at every position each move
    // the core offers, made by its taps, makes the core's position, and each top card the engine lets
    // go somewhere goes there among the core's moves. The walk picks a move at random, or with
    // toStock a move home every other time, else mostly the stock's move, so that columns empty
    // and the stock runs out and is gathered again. `made` counts the moves made by kind.
    static void walk(int g, int seed, int steps, std::mt19937& random, bool toStock, int* kinds, int* made) {
        core::Game game;
        core::Position at;
        dealGame(g, seed);
        play.quietWon = false;  // a walk before may have ended in a win
        for (int step = 0; step < steps; ++step) {
            ASSERT_TRUE(core::load(game, at)) << g;
            core::Move moves[core::MaxMoves];
            const int n = game.moves->moves(game, at, moves);
            std::set<std::tuple<int, int, int>> offered;
            const Saved here = save();
            for (int i = 0; i < n; ++i) {
                const core::Move& m = moves[i];
                offered.insert({m.from, m.to, m.kind == core::MoveKind::Group ? m.count : -1});
                ++kinds[static_cast<int>(m.kind)];
                SolverMove taps;
                // A place beyond the play area is reached by panning, which the taps leave out.
                EXPECT_NE(playCoreMove(game, m, taps), CoreTaps::Differ)
                    << "game " << g << " seed " << seed << " step " << step << ": kind " << int(m.kind) << " "
                    << int(m.from) << " -> " << int(m.to) << " x" << int(m.count);
                restore(here);
            }
            // (A game whose taps are its own is walked tap by tap below: its acceptance may take
            // what no tap of it lifts.)
            for (int from = 0; from < game.pileCount && !hasOwnTaps(g); ++from) {
                const int top = at.top(from);
                if (top < 0 || from == game.stockPile || !(at.pile(from)[at.count(from) - 1] & core::FaceUp))
                    continue;
                if (game.pileClass[from] == PileClass::Foundation && !game.rules.foundationCardsMovable)
                    continue;
                // No tap lifts a side foundation's card, whatever an acceptance would say of it.
                if (game.pileClass[from] == PileClass::SideFoundation) continue;
                for (int p = 0; p < game.pileCount; ++p) {
                    if (p == from || p == game.stockPile) continue;
                    play.selected = top;
                    play.targetPile = p;
                    play.movingCount = 1;
                    const bool rename =
                        at.count(p) == 0 && at.count(from) == 1 && game.pileClass[p] == game.pileClass[from];
                    if (acceptTarget() < 0 || rename) continue;
                    EXPECT_TRUE(offered.count({from, canonical(game, at, top, p), 1}))
                        << "game " << g << " seed " << seed << " step " << step << ": " << from << " -> "
                        << p;
                }
            }
            restore(here);
            if (n == 0) break;
            int pick = static_cast<int>(random() % n);
            if (toStock) {
                int stock = -1, home = -1;
                for (int i = 0; i < n; ++i) {
                    if (moves[i].kind == core::MoveKind::Deal || moves[i].kind == core::MoveKind::Redeal)
                        stock = i;
                    if (moves[i].kind == core::MoveKind::Group &&
                        game.pileClass[moves[i].to] == PileClass::Foundation)
                        home = i;
                }
                const unsigned coin = random() % 4;
                if (home >= 0 && coin < 2)
                    pick = home;
                else if (stock >= 0 && coin < 3)
                    pick = stock;
            }
            ++made[static_cast<int>(moves[pick].kind)];
            SolverMove taps;
            if (playCoreMove(game, moves[pick], taps) != CoreTaps::Made) break;
            if (play.quietWon) break;
        }
    }
};

// The games whose taps are their own, each on its own moves over a position.
struct OwnTaps {
    int game;
    const core::GameRules* rules;
};
const OwnTaps ownTapGames[] = {{17, &pyramidCore}, {11, &shiftedCrossCore}, {40, &acesUpCore}, {42, &flowerGardenCore},
                               {32, &royalMarriageCore}, {31, &kingsCornersCore}, {19, &napoleonsTombCore}};

bool hasOwnTaps(int g) {
    for (const OwnTaps& own : ownTapGames)
        if (own.game == g) return true;
    return false;
}

// Where the core offers the first of several places alike, the engine's tap may aim at any of them.
int canonical(const core::Game& game, const core::Position& at, int card, int p) {
    // Where a pile's number counts for the rules, no place is like another.
    if (game.moves->placesCount) return p;
    const PileClass k = game.pileClass[p];
    if (k == PileClass::Foundation) {
        for (int f = game.foundation.first; f <= game.foundation.last; ++f)
            if (core::foundationTakes(game, at, card, f)) return f;
    }
    if (at.count(p) == 0 && (k == PileClass::Reserve || k == PileClass::Tableau))
        for (int q = 0; q < game.pileCount; ++q)
            if (game.pileClass[q] == k && at.count(q) == 0) return q;
    return p;
}

// A walk through Free Cell deals: at every position each move the core offers, made by its taps,
// makes the core's position, and each card or run the engine would let go somewhere is among the
// core's moves (where it is more than another name for the same position).
TEST_F(CoreTest, FreeCellMovesAreTheMovesTheTapsMake) {
    std::mt19937 random(7);
    int checked = 0, runs = 0;
    for (int seed : {3, 117, 1500, 2222, 3001}) {
        dealGame(FreeCell, seed);
        for (int step = 0; step < 80; ++step) {
            core::Game game;
            core::Position at;
            ASSERT_TRUE(core::load(game, at));
            core::Move moves[core::MaxMoves];
            const int n = game.moves->moves(game, at, moves);
            std::set<std::tuple<int, int, int>> offered;
            const Saved here = save();
            for (int i = 0; i < n; ++i) {
                offered.insert({moves[i].from, moves[i].to, moves[i].count});
                SolverMove taps;
                EXPECT_EQ(playCoreMove(game, moves[i], taps), CoreTaps::Made)
                    << "seed " << seed << " step " << step << ": " << int(moves[i].from) << " -> "
                    << int(moves[i].to) << " x" << int(moves[i].count);
                restore(here);
                ++checked;
            }
            int cells = 0;
            for (int p = 0; p < game.pileCount; ++p)
                cells += at.count(p) == 0 && game.pileClass[p] != PileClass::Foundation;
            for (int from = 0; from < game.pileCount; ++from) {
                const int count = at.count(from);
                const PileClass kind = game.pileClass[from];
                for (int k = 1; k <= count; ++k) {
                    const int foot = at.pile(from)[count - k] & core::CardBits;
                    play.selected = foot;
                    if (k > 1 && (kind != PileClass::Tableau || !validRunAbove(SuitAlternate, RankDown)))
                        break;
                    for (int p = 0; p < game.pileCount; ++p) {
                        if (p == from) continue;
                        play.selected = foot;
                        play.targetPile = p;
                        play.movingCount = 1;
                        // A run goes onto a column that takes its foot, a free place for each card above it.
                        const bool goes =
                            k == 1 ? acceptTarget() >= 0
                                   : game.pileClass[p] == PileClass::Tableau &&
                                         (at.count(p) == 0 ? k - 1 <= cells - 1 && k < count
                                                           : defaultTableauTest() && k - 1 <= cells);
                        const bool rename = (kind == game.pileClass[p] && kind != PileClass::Tableau) ||
                                            (kind == PileClass::Tableau && k == count && at.count(p) == 0);
                        if (!goes || rename) continue;
                        runs += k > 1;
                        EXPECT_TRUE(offered.count({from, canonical(game, at, foot, p), k}))
                            << "seed " << seed << " step " << step << ": " << from << " -> " << p << " x"
                            << k;
                    }
                }
            }
            restore(here);
            if (n == 0) break;
            // Mostly a move that fills no cell, so that the walk goes on for long.
            int pick = static_cast<int>(random() % n);
            for (int tries = 0; tries < 8 && game.pileClass[moves[pick].to] == PileClass::Reserve; ++tries)
                pick = static_cast<int>(random() % n);
            SolverMove taps;
            ASSERT_EQ(playCoreMove(game, moves[pick], taps), CoreTaps::Made);
            if (play.quietWon) break;
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(runs, 20);
}

// Every game the core plays: a walk through a few deals where each move the core offers, made by its
// taps, makes the core's position, and each top card the engine lets go somewhere goes there among
// the core's moves.
TEST_F(CoreTest, EveryGameOnTheCoreMovesAsItsTapsDo) {
    std::mt19937 random(11);
    int games = 0;
    int kinds[core::MoveKinds] = {};
    int groups[2] = {};  // moves the engine allows checked: a card alone, more than one
    int pans = 0;        // pans the core's moves needed before their taps
    constexpr int Klondike = 0;
    const auto autoplay = engineHost.autoplayOn;
    // Every game as dealt with Autoplay on, and Klondike once more with it off, where backs wait for a tap.
    for (int g = 0; g <= GameCount; ++g) {
        if (g == GameCount) engineHost.autoplayOn = [] { return false; };
        dealGame(g == GameCount ? Klondike : g, 5);
        core::Game game;
        core::Position at;
        // A game that names moves of its own must fit them as laid out.
        if (!core::load(game, at)) {
            EXPECT_EQ(gameProcs[g == GameCount ? Klondike : g].core, nullptr) << "game " << g << " does not fit its own moves";
            continue;
        }
        ++games;
        for (int seed : {5, 900, 1717}) {
            dealGame(g == GameCount ? Klondike : g, seed);
            play.quietWon = false;  // a walk before may have ended in a win
            for (int step = 0; step < 120; ++step) {
                ASSERT_TRUE(core::load(game, at)) << g;
                core::Move moves[core::MaxMoves];
                const int n = game.moves->moves(game, at, moves);
                std::set<std::tuple<int, int, int>> offered;
                const Saved here = save();
                for (int i = 0; i < n; ++i) {
                    const core::Move& m = moves[i];
                    offered.insert({m.from, m.to, m.kind == core::MoveKind::Group ? m.count : -1});
                    ++kinds[static_cast<int>(m.kind)];
                    SolverMove taps;
                    // A place beyond the play area is reached by a pan first, where one brings it in.
                    const CoreTaps made = playCoreMove(game, m, taps);
                    for (int t = 0; t < taps.tapCount && made == CoreTaps::Made; ++t)
                        pans += taps.taps[t].kind == TapKind::Pan;
                    EXPECT_NE(made, CoreTaps::Differ)
                        << "game " << g << " seed " << seed << " step " << step << ": kind " << int(m.kind)
                        << " " << int(m.from) << " -> " << int(m.to) << " x" << int(m.count);
                    restore(here);
                }
                // (A game whose taps are its own is walked tap by tap below: its acceptance may take
                // what no tap of it lifts.)
                for (int from = 0; from < game.pileCount && !hasOwnTaps(g); ++from) {
                    const int count = at.count(from);
                    const PileClass kind = game.pileClass[from];
                    // No tap lifts a card from the stock, a side foundation or a foundation that keeps its
                    // cards.
                    if (count == 0 || from == game.stockPile || kind == PileClass::SideFoundation ||
                        (kind == PileClass::Foundation && !game.rules.foundationCardsMovable))
                        continue;
                    for (int k = 1; k <= count; ++k) {
                        const std::uint8_t foot = at.pile(from)[count - k];
                        if (!(foot & core::FaceUp)) break;
                        play.selected = foot & core::CardBits;
                        // More than the top card: a column's run, or any face-up card with what lies on it.
                        const int pickup = game.rules.pickupRule;
                        if (k > 1 && (kind != PileClass::Tableau || pickup == 0 ||
                                      (pickup == 1 && !validRunAbove(game.rules.tableauSuitRule,
                                                                     game.rules.tableauRankRule))))
                            break;
                        for (int p = 0; p < game.pileCount; ++p) {
                            if (p == from || p == game.stockPile) continue;
                            play.selected = foot & core::CardBits;
                            play.targetPile = p;
                            play.movingCount = k;
                            // The group marked as a lift marks it, for the rules that count what moves.
                            for (int c = 0; c < table.cardCount; ++c)
                                table.cards[c].moving = table.cards[c].dealt && table.cards[c].pile == from &&
                                                        table.cards[c].order >= count - k;
                            const bool rename =
                                at.count(p) == 0 && k == count && game.pileClass[p] == game.pileClass[from];
                            const bool takes = acceptTarget() >= 0;
                            for (int c = 0; c < table.cardCount; ++c) table.cards[c].moving = 0;
                            if (!takes || rename) continue;
                            ++groups[k > 1];
                            EXPECT_TRUE(offered.count({from, canonical(game, at, play.selected, p), k}))
                                << "game " << g << " seed " << seed << " step " << step << ": " << from
                                << " -> " << p << " x" << k;
                        }
                    }
                }
                restore(here);
                if (n == 0) break;
                SolverMove taps;
                if (playCoreMove(game, moves[random() % n], taps) != CoreTaps::Made) break;
                if (play.quietWon) break;
            }
        }
    }
    engineHost.autoplayOn = autoplay;
    EXPECT_GE(games, 10);
    for (int k = 0; k < core::MoveKinds; ++k)
        EXPECT_GT(kinds[k], 0) << "no move of kind " << k << " was tried";
    EXPECT_GT(groups[0], 1000);
    EXPECT_GT(groups[1], 100);
    EXPECT_GT(pans, 0);
}

// The stock's moves of the games whose stock deals onto several piles or gathers them: dealt to its end,
// gathered, and dealt again, each by its taps, make the core's position (which pile gets which card,
// and the order a redeal leaves in the stock). Redeals are allowed where the game has none, as a
// position file may allow them.
TEST_F(CoreTest, StockDealtAndGatheredAsTheTapsDoIt) {
    constexpr int Agnes = 2, Chinese = 5, Scorpion = 16, FairMarket = 22, Sultan = 27;
    for (int g : {Agnes, Chinese, Scorpion, FairMarket, Sultan}) {
        dealGame(g, 1234);
        if (table.redealLimit != -1) table.redealLimit = 3;
        int deals = 0, redeals = 0;
        for (int step = 0; step < 200 && redeals < 2; ++step) {
            core::Game game;
            core::Position at;
            ASSERT_TRUE(core::load(game, at)) << g;
            core::Move moves[core::MaxMoves];
            const int n = game.moves->moves(game, at, moves);
            const core::Move* stock = nullptr;
            for (int i = 0; i < n && !stock; ++i)
                if (moves[i].kind == core::MoveKind::Deal || moves[i].kind == core::MoveKind::Redeal)
                    stock = &moves[i];
            if (!stock) break;
            (stock->kind == core::MoveKind::Deal ? deals : redeals)++;
            SolverMove taps;
            ASSERT_EQ(playCoreMove(game, *stock, taps), CoreTaps::Made)
                << "game " << g << " step " << step << " kind " << int(stock->kind);
        }
        EXPECT_GT(deals, 1) << g;
        EXPECT_GE(redeals, 1) << g;
    }
}

// Where the stock deals a card to each column in turn, two columns that trade their cards make another
// position until the last deal; after it they are one position under other numbers.
TEST_F(CoreTest, ColumnsDealtOntoAreToldApartUntilTheLastDeal) {
    constexpr int FairMarket = 22;
    dealGame(FairMarket, 3);
    core::Game game;
    core::Position at;
    ASSERT_TRUE(core::load(game, at));
    ASSERT_EQ(game.moves, &fairMarketCore);
    const int a = game.tableau.first, b = game.tableau.first + 1;
    // The two columns' cards traded (they hold as many).
    auto swapped = [&](core::Position t) {
        std::swap_ranges(t.card + t.start[a], t.card + t.start[a + 1], t.card + t.start[b]);
        return t;
    };
    ASSERT_EQ(at.count(a), at.count(b));
    EXPECT_NE(coreHash(game, swapped(at)), coreHash(game, at));
    // The stock dealt out, and no redeal (the count starts at one spent): the columns are alike again.
    core::Position last = at;
    core::Move deal{static_cast<std::uint8_t>(game.stockPile), static_cast<std::uint8_t>(a), 0,
                    core::MoveKind::Deal};
    while (last.count(game.stockPile) > 0) game.moves->apply(game, last, deal);
    ASSERT_EQ(last.count(a), last.count(b));
    EXPECT_FALSE(core::dealsToCome(game, last));
    EXPECT_EQ(coreHash(game, swapped(last)), coreHash(game, last));
}

// A position as the search tells positions apart (piles alike taken as a set where their places do not
// count), an open reserve's cards as a set too: a tap brings any of them to its top, which makes no other
// position.
std::uint64_t keyOf(const core::Game& game, const core::Position& at) {
    core::Position sorted = at;
    for (int p = game.reserve.first; currentHooks().reserveOpen && p >= 0 && p <= game.reserve.last; ++p)
        std::sort(sorted.card + sorted.start[p], sorted.card + sorted.start[p + 1]);
    return coreHash(game, sorted) ^ static_cast<std::uint64_t>(at.redealsUsed) << 56;
}

// Where a tap meets each card that shows, and each empty pile's place: the points a player may tap.
std::vector<std::pair<int, int>> tapPlaces() {
    std::vector<std::pair<int, int>> points;
    auto inArea = [](int x, int y) { return x > 0 && y > 0 && x < table.areaW && y < table.areaH; };
    for (int c = 0; c < table.cardCount; ++c) {
        if (!table.cards[c].dealt || table.cards[c].pile < 0) continue;
        const CardRect r = cardRect(c);
        bool found = false;
        for (int j = r.height / 2; !found && j < r.height + r.height / 2; j += 3)
            for (int i = r.width / 2; !found && i < r.width + r.width / 2; i += 3) {
                const int x = r.x + i % r.width, y = r.y + j % r.height;
                if (inArea(x, y) && cardAt(x, y) == c) {
                    points.push_back({x, y});
                    found = true;
                }
            }
    }
    for (int p = 0; p < table.pileCount; ++p) {
        const CardRect r = pileRect(p);
        const int x = r.x + r.width / 2, y = r.y + r.height / 2;
        if (table.piles[p].count == 0 && inArea(x, y) && cardAt(x, y) < 0 && pileAt(x, y) == p)
            points.push_back({x, y});
    }
    return points;
}

void tapQuietly(int x, int y) {
    play.quiet = true;
    tapTable(false, x, y);
    releaseTable();
}

// Walks through deals of each game with taps of its own: every tap on a card or an empty place, and
// after one that lifts or marks a card every second tap, that leaves the table settled and changed
// makes a position one of the core's moves makes (a win where one of them wins); and every move the
// core offers, made by its taps, makes the core's position.
TEST_F(CoreTest, OwnTapsMakeOnlyTheCoresMoves) {
    std::mt19937 random(23);
    for (const OwnTaps& own : ownTapGames) {
        int tapMoves = 0;
        for (int seed : {5, 1717}) {
            dealGame(own.game, seed);
            for (int step = 0; step < 50; ++step) {
                core::Game game;
                core::Position at;
                ASSERT_TRUE(core::load(game, at)) << own.game;
                ASSERT_EQ(game.moves, own.rules) << own.game;
                core::Move moves[core::MaxMoves];
                const int n = game.moves->moves(game, at, moves);
                std::set<std::uint64_t> made;
                bool wins = false;
                for (int i = 0; i < n; ++i) {
                    core::Position after = at;
                    if (game.moves->apply(game, after, moves[i]))
                        wins = true;
                    else
                        made.insert(keyOf(game, after));
                }
                const std::uint64_t here = keyOf(game, at);
                const Saved start = save();
                auto judge = [&](const char* what) {
                    if (play.quietWon) {
                        EXPECT_TRUE(wins) << own.game << " seed " << seed << " step " << step << ": " << what;
                        return;
                    }
                    if (play.dragging || play.highlighted >= 0) return;
                    core::Position now;
                    core::read(game, now);
                    const std::uint64_t b = keyOf(game, now);
                    if (b == here) return;
                    ++tapMoves;
                    EXPECT_TRUE(made.count(b)) << own.game << " seed " << seed << " step " << step << ": " << what;
                };
                const auto points = tapPlaces();
                for (const auto& [x, y] : points) {
                    restore(start);
                    play.quietWon = false;
                    tapQuietly(x, y);
                    if (!play.quietWon && (play.dragging || play.highlighted >= 0)) {
                        const Saved first = save();
                        for (const auto& [x2, y2] : points) {
                            restore(first);
                            tapQuietly(x2, y2);
                            judge("two taps");
                        }
                    } else {
                        judge("one tap");
                    }
                }
                restore(start);
                play.quietWon = false;
                for (int i = 0; i < n; ++i) {
                    SolverMove taps;
                    EXPECT_NE(playCoreMove(game, moves[i], taps), CoreTaps::Differ)
                        << own.game << " seed " << seed << " step " << step << ": kind " << int(moves[i].kind)
                        << " " << int(moves[i].from) << " -> " << int(moves[i].to);
                    restore(start);
                    play.quietWon = false;
                }
                if (n == 0) break;
                SolverMove taps;
                if (playCoreMove(game, moves[random() % n], taps) != CoreTaps::Made || play.quietWon) break;
            }
        }
        EXPECT_GT(tapMoves, 50) << own.game;
    }
}

// The position as the table holds it now, compared byte for byte with one the core made.
bool samePosition(const core::Game& game, const core::Position& a, const core::Position& b) {
    return std::memcmp(a.start, b.start, static_cast<std::size_t>(game.pileCount) + 1) == 0 &&
           std::memcmp(a.card, b.card, static_cast<std::size_t>(game.dealtCount)) == 0 &&
           a.redealsUsed == b.redealsUsed;
}

// Some pile stands away from its home: a fan pushed it, so the taps aimed at its new place.
bool somePilePushed() {
    for (int p = 0; p < table.pileCount; ++p) {
        const Pile& pile = table.piles[p];
        if (pile.x != pile.homeX + play.panTotalX || pile.y != pile.homeY + play.panTotalY) return true;
    }
    return false;
}

// A single tap at (x, y), quietly, as the stylus makes it.
void tapOnce(int x, int y) {
    SolverMove m{};
    m.tapCount = 1;
    m.taps[0] = {TapKind::Tap, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    playMove(m, true);
}

// The games that push piles aside, walked through deals with long columns: each move the core offers,
// made by its taps at the places the piles were pushed to, makes the core's position; each group the
// engine lifts (a top card or a run) and lets go onto a pile is among the core's moves; and a tap on
// the stock or on a back that changes the table is a deal, redeal or turn-up the core offers.
TEST_F(CoreTest, PilePushingGamesMoveAsTheirTapsDo) {
    constexpr int Icebreaker = 8, Duke = 10, Threes = 12, Trial = 14, Spider = 34, BakersDozen = 36;
    // grow: a column that pushes, which the walk builds on first (-1: the longest column it may join);
    // stacked: cards taken off the stock onto it before the walk, where a deal leaves it too short.
    struct Case {
        int game;
        bool autoplay;
        int grow, stacked;
    };
    const Case cases[] = {{Icebreaker, true, -1, 0}, {Duke, true, -1, 0},  {Threes, true, 8, 14},
                          {Trial, true, -1, 0},      {Spider, true, 2, 0}, {Spider, false, 11, 0},
                          {BakersDozen, true, -1, 0}};
    const auto autoplay = engineHost.autoplayOn;
    for (const Case& c : cases) {
        engineHost.autoplayOn = c.autoplay ? +[] { return true; } : +[] { return false; };
        std::mt19937 random(23 + c.game);
        int made = 0, outOfReach = 0, runs = 0, pushedSteps = 0, oneTaps = 0;
        for (int seed : {4, 611, 2900}) {
            dealGame(c.game, seed);
            for (int k = 0; k < c.stacked; ++k) {
                const int card = topCard(table.stockPile);
                placeOnto(card, c.grow);
                table.cards[card].faceUp = 1;
            }
            relayoutCards();
            for (int step = 0; step < 150; ++step) {
                core::Game game;
                core::Position at;
                ASSERT_TRUE(core::load(game, at)) << c.game;
                core::Move moves[core::MaxMoves];
                const int n = game.moves->moves(game, at, moves);
                std::set<std::tuple<int, int, int>> offered;
                const Saved here = save();
                const std::string where = "game " + std::to_string(c.game) + " autoplay " +
                                          std::to_string(c.autoplay) + " seed " + std::to_string(seed) +
                                          " step " + std::to_string(step);
                for (int i = 0; i < n; ++i) {
                    const core::Move& m = moves[i];
                    offered.insert({m.from, m.to, m.kind == core::MoveKind::Group ? m.count : -1});
                    SolverMove taps;
                    const CoreTaps result = playCoreMove(game, m, taps);
                    EXPECT_NE(result, CoreTaps::Differ) << where << ": kind " << int(m.kind) << " "
                                                        << int(m.from) << " -> " << int(m.to) << " x"
                                                        << int(m.count);
                    made += result == CoreTaps::Made;
                    outOfReach += result == CoreTaps::OutOfReach;
                    restore(here);
                }
                // Every group a tap lifts, offered to every pile.
                for (int from = 0; from < game.pileCount; ++from) {
                    const int count = at.count(from);
                    if (count == 0 || from == game.stockPile || !(at.pile(from)[count - 1] & core::FaceUp)) continue;
                    const PileClass kind = game.pileClass[from];
                    if (kind == PileClass::Foundation && !game.rules.foundationCardsMovable) continue;
                    for (int k = 1; k <= count; ++k) {
                        const int foot = at.pile(from)[count - k] & core::CardBits;
                        if (k > 1 && (kind != PileClass::Tableau || game.rules.pickupRule != 1 ||
                                      !table.cards[foot].faceUp ||
                                      !validRunFrom(foot, game.rules.tableauSuitRule, game.rules.tableauRankRule)))
                            break;
                        for (int p = 0; p < game.pileCount; ++p) {
                            if (p == from || p == game.stockPile) continue;
                            for (int q = 0; q < table.cardCount; ++q)
                                table.cards[q].moving = table.cards[q].dealt && table.cards[q].pile == from &&
                                                        table.cards[q].order >= count - k;
                            play.selected = foot;
                            play.targetPile = p;
                            play.movingCount = k;
                            const bool goes = acceptTarget() >= 0;
                            restore(here);
                            const bool rename =
                                at.count(p) == 0 && k == count && game.pileClass[p] == kind;
                            if (!goes || rename) continue;
                            runs += k > 1;
                            EXPECT_TRUE(offered.count({from, canonical(game, at, foot, p), k}))
                                << where << ": " << from << " -> " << p << " x" << k;
                        }
                    }
                }
                // The stock and every back on top: a tap that changes the table is a move offered.
                for (int p = 0; p < game.pileCount; ++p) {
                    const int topCard = at.top(p);
                    const bool back = topCard >= 0 && !(at.pile(p)[at.count(p) - 1] & core::FaceUp);
                    if (p != game.stockPile && !back) continue;
                    int x, y;
                    if (topCard >= 0)
                        centreOf(topCard, x, y);
                    else
                        topPlaceOf(p, x, y);
                    tapOnce(x, y);
                    core::Position after;
                    core::read(game, after);
                    if (!samePosition(game, at, after)) {
                        ++oneTaps;
                        bool found = false;
                        for (int i = 0; i < n && !found; ++i) {
                            if (moves[i].kind == core::MoveKind::Group || moves[i].from != p) continue;
                            core::Position expect = at;
                            game.moves->apply(game, expect, moves[i]);
                            found = samePosition(game, expect, after);
                        }
                        EXPECT_TRUE(found) << where << ": a tap on pile " << p << " made a move the core lacks";
                    }
                    restore(here);
                }
                if (n == 0) break;
                // Mostly a group onto the longest column it may join, so that the fans grow and push.
                int pick = static_cast<int>(random() % n);
                if (random() % 4 != 0)
                    for (int i = 0, longest = 0; i < n; ++i) {
                        const core::Move& m = moves[i];
                        if (m.kind != core::MoveKind::Group || game.pileClass[m.to] != PileClass::Tableau)
                            continue;
                        const int length = m.to == c.grow ? 1000 : at.count(m.to);
                        if (length <= longest) continue;
                        longest = length;
                        pick = i;
                    }
                SolverMove taps;
                // A place pushed out of the play area is reached by a pan, which the taps leave out:
                // another move then.
                CoreTaps result = playCoreMove(game, moves[pick], taps);
                for (int i = 0; i < n && result == CoreTaps::OutOfReach; ++i) {
                    restore(here);
                    result = playCoreMove(game, moves[i], taps);
                }
                if (result != CoreTaps::Made || play.quietWon) break;
                pushedSteps += somePilePushed();
            }
        }
        EXPECT_GT(made, 300) << c.game;
        EXPECT_TRUE(table.stockPile < 0 || oneTaps > 0) << c.game;
        EXPECT_TRUE(table.rules.pickupRule != 1 || runs > 0) << c.game;
        EXPECT_GT(pushedSteps, 0) << "game " << c.game << ": no walk pushed a pile";
    }
    engineHost.autoplayOn = autoplay;
}

// Plays the core's move from pile `from` to pile `to` by its taps; true when they made the core's position.
bool tapCoreMove(const core::Game& game, const core::Position& at, int from, int to, bool& won) {
    core::Move moves[core::MaxMoves];
    const int n = game.moves->moves(game, at, moves);
    for (int i = 0; i < n; ++i) {
        if (moves[i].kind != core::MoveKind::Group || moves[i].from != from || moves[i].to != to) continue;
        core::Position expect = at;
        won = game.moves->apply(game, expect, moves[i]);
        SolverMove taps;
        return playCoreMove(game, moves[i], taps) == CoreTaps::Made;
    }
    return false;
}

// Spider: a whole suit on a column goes home as one move of thirteen; where the move before the last
// leaves every column one run, the Autoplay sends every suit home and the deal is won. Icebreaker: won
// once each of the four foundations holds thirteen, whatever the other deck still holds.
TEST_F(CoreTest, PilePushingGamesEndAsTheirTapsEnd) {
    constexpr int Icebreaker = 8, Spider = 34;
    core::Game game;
    core::Position at;
    bool won = false;
    // Spider: spades King to Ace over a back on column 2, the rest in the stock.
    emptyGame(Spider);
    place(2, Hearts, 4, false);
    for (int r = 12; r >= 0; --r) place(2, Spades, r);
    place(3, Clubs, 7);
    restOnStock();
    ASSERT_TRUE(core::load(game, at));
    EXPECT_TRUE(tapCoreMove(game, at, 2, 1, won));
    EXPECT_FALSE(won);
    EXPECT_EQ(table.piles[1].count, 13);
    EXPECT_TRUE(table.cards[cardOf(Hearts, 4)].faceUp) << "the back under the suit turned up";
    // Every suit of both decks a column each but the last Ace, which lies on another suit's Ace and
    // goes onto its Two: then every column is one run.
    emptyGame(Spider);
    for (int deck = 0; deck < 2; ++deck)
        for (int suit = 0; suit < 4; ++suit)
            for (int r = 12; r >= (deck == 1 && suit == Spades ? 1 : 0); --r)
                place(2 + deck * 4 + suit, suit, r, true, deck);
    place(2, Spades, 0, true, 1);
    relayoutCards();
    ASSERT_TRUE(core::load(game, at));
    EXPECT_TRUE(tapCoreMove(game, at, 2, 9, won));
    EXPECT_TRUE(won);
    EXPECT_TRUE(play.quietWon);
    // Icebreaker: three foundations full and the fourth one King short; a card of the other deck on
    // each column (an emptied column is filled at once while the stock lasts), the rest on the stock.
    emptyGame(Icebreaker);
    play.quietWon = false;
    for (int suit = 0; suit < 4; ++suit)
        for (int r = 0; r < (suit == Spades ? 12 : 13); ++r) place(10 + suit, suit, r);
    place(0, Spades, 12);
    for (int p = 1; p <= 9; ++p) place(p, Clubs, p, true, 1);
    restOnStock();
    ASSERT_TRUE(core::load(game, at));
    EXPECT_TRUE(tapCoreMove(game, at, 0, 13, won));
    EXPECT_TRUE(won);
    EXPECT_TRUE(play.quietWon);
    // One short of it, a card of the other deck home on a full foundation wins nothing.
    emptyGame(Icebreaker);
    for (int suit = 0; suit < 4; ++suit)
        for (int r = 0; r < (suit == Spades ? 12 : 13); ++r) place(10 + suit, suit, r);
    place(0, Spades, 11, true, 1);
    place(1, Hearts, 0, true, 1);
    for (int p = 2; p <= 9; ++p) place(p, Clubs, p, true, 1);
    restOnStock();
    play.quietWon = false;  // the win before leaves its mark
    ASSERT_TRUE(core::load(game, at));
    EXPECT_TRUE(tapCoreMove(game, at, 1, 11, won));
    EXPECT_FALSE(won);
    EXPECT_EQ(table.piles[11].count, 14);
}

// Threes, two decks with two foundations a suit: the Five of Hearts goes home at once only when both
// Fours of Hearts are home, for either could still want to lie on it (the moves from the lower pile come
// first, so the Five would be named before the Four).
TEST_F(CoreTest, TwoDeckHomeMoveIsMadeAtOnceOnlyWhenNoTwinNeedsTheCard) {
    constexpr int Threes = 12;
    for (bool twinHome : {true, false}) {
        emptyGame(Threes);
        place(0, Hearts, 2);
        place(0, Hearts, 3);
        place(1, Hearts, 2, true, 1);
        place(twinHome ? 1 : 9, Hearts, 3, true, 1);
        place(8, Hearts, 4);
        restOnStock();
        core::Game game;
        core::Position at;
        ASSERT_TRUE(core::load(game, at));
        core::Move moves[core::MaxMoves];
        const int n = game.moves->moves(game, at, moves);
        const int safe = game.moves->safeMove(game, at, moves, n);
        // Out, the Four is itself the card nothing could want, and the Five waits.
        ASSERT_GE(safe, 0);
        EXPECT_EQ(moves[safe].from, twinHome ? 8 : 9);
        EXPECT_EQ(game.pileClass[moves[safe].to], PileClass::Foundation);
    }
}

// Spider's foundations take whole suits only: over a position the search weighs runs of one suit as the
// search over taps weighs them on the table, score for score, along a walk through deals.
TEST_F(CoreTest, SpiderScoresRunsAsTheTableSearchDoes) {
    constexpr int Spider = 34;
    std::mt19937 random(34);
    int compared = 0;
    for (int seed : {8, 1200}) {
        dealGame(Spider, seed);
        learnFoundations();
        ASSERT_TRUE(foundationsTakeRuns());
        for (int step = 0; step < 120; ++step) {
            core::Game game;
            core::Position at;
            ASSERT_TRUE(core::load(game, at));
            EXPECT_EQ(coreScore(game, at, true, true), evaluate(true)) << "seed " << seed << " step " << step;
            EXPECT_EQ(coreScore(game, at, false, true), evaluate(false)) << "seed " << seed << " step " << step;
            ++compared;
            core::Move moves[core::MaxMoves];
            const int n = game.moves->moves(game, at, moves);
            if (n == 0) break;
            SolverMove taps;
            if (playCoreMove(game, moves[random() % n], taps) != CoreTaps::Made) break;
        }
    }
    EXPECT_GT(compared, 100);
}

// The games whose own steps follow the stock and the columns emptying (refills from the reserve or the
// waste, the columns gathered with the waste, the stock dealt onto the tableau and gathered back from
// it), walked where the stock is dealt out and gathered again, with Autoplay on and off.
TEST_F(CoreTest, RefillsAndRedealsOfTheCoreGamesAreTheTaps) {
    constexpr int Canfield = 13, DogsToTheBasket = 15, GothicCastle = 20, FirstAndLast = 25, FourPackages = 30,
                  EagleWing = 37, RougeEtNoir = 38, Chameleon = 41, Osmosis = 43, Octagon = 44;
    std::mt19937 random(23);
    int kinds[core::MoveKinds] = {};
    int made[core::MoveKinds] = {};
    const auto autoplay = engineHost.autoplayOn;
    for (const bool on : {true, false}) {
        if (!on) engineHost.autoplayOn = [] { return false; };
        for (int g : {Canfield, DogsToTheBasket, GothicCastle, FirstAndLast, FourPackages, EagleWing, RougeEtNoir,
                      Chameleon, Osmosis, Octagon}) {
            for (int& k : made) k = 0;
            for (int seed : {8, 1234}) walk(g, seed, 400, random, true, kinds, made);
            // (Chameleon's and Rouge et Noir's stocks go round once only.)
            const bool redeals = table.redealLimit == -1 || table.redealLimit > 1;
            EXPECT_EQ(made[static_cast<int>(core::MoveKind::Redeal)] > 0, redeals) << "game " << g;
        }
    }
    engineHost.autoplayOn = autoplay;
}

// Osmosis's last row fans up over the waste: the tap that lifts the waste's top is released over the
// row, which takes the card there and then. That one tap is the whole move, as its taps say.
TEST_F(CoreTest, ARowFannedOverTheWasteTakesItsTopAtOneTap) {
    constexpr int Osmosis = 43;
    emptyGame(Osmosis);
    const int lastRow = table.foundation.last, waste = table.waste.first;
    for (int rank = 0; rank < 10; ++rank) place(lastRow, Hearts, rank);
    place(lastRow - 1, Spades, 10);  // the row above holds a Jack
    const int jack = place(waste, Hearts, 10);
    restOnStock();
    core::Game game;
    core::Position at;
    ASSERT_TRUE(core::load(game, at));
    const core::Move home{static_cast<std::uint8_t>(waste), static_cast<std::uint8_t>(lastRow), 1,
                          core::MoveKind::Group};
    SolverMove taps;
    ASSERT_EQ(playCoreMove(game, home, taps), CoreTaps::Made);
    EXPECT_EQ(taps.tapCount, 1);
    EXPECT_EQ(table.cards[jack].pile, lastRow);
}

// Three red Kings in the cells, one cell free, every column red at its top two cards and its Aces
// at the foot: a top can go into the free cell and nowhere further. The search proves it lost.
TEST_F(CoreTest, FreeCellWithNoWayOnIsProvedLost) {
    emptyGame(FreeCell);
    place(0, Hearts, 12);
    place(1, Diamonds, 12);
    place(2, Clubs, 12);
    // Every other card into the columns, the red ones (Aces but) last, so that they lie on top.
    std::vector<int> deep, reds;
    for (int c = 0; c < table.cardCount; ++c) {
        if (table.cards[c].dealt) continue;
        const bool red = table.cards[c].suit < 2 && table.cards[c].rank != 0;
        (red ? reds : deep).push_back(c);
    }
    ASSERT_GE(reds.size(), 16u);
    int column = 0;
    for (int c : deep) joinPile(c, 8 + column++ % 8);
    for (int c : reds) joinPile(c, 8 + column++ % 8);
    for (int c = 0; c < table.cardCount; ++c) table.cards[c].faceUp = 1;
    relayoutCards();
    core::Game game;
    core::Position at;
    ASSERT_TRUE(core::load(game, at));
    Solution s;
    solve(Budget{}, s);
    EXPECT_EQ(s.verdict, Verdict::Lost);
    EXPECT_LE(s.nodes, 40 * PlanCount);
    // The same position with the free cell elsewhere hashes alike: places of a class are one set.
    core::Position moved = at;
    core::moveGroup(moved, game.pileCount, 2, 3, 1);
    EXPECT_EQ(coreHash(game, moved), coreHash(game, at));
    core::moveGroup(moved, game.pileCount, 8, 3, 1);
    EXPECT_NE(coreHash(game, moved), coreHash(game, at));
}

// Golf's foundation takes every card in whatever order it came: two orders under one top card are one
// position to the search, a different top card another. That is what lets the search exhaust a deal.
TEST_F(CoreTest, GolfFoundationOrderBelowItsTopIsOnePosition) {
    constexpr int Golf = 4;
    dealGame(Golf, 0);
    core::Game game;
    core::Position at;
    ASSERT_TRUE(core::load(game, at));
    ASSERT_EQ(game.moves, &golfCore);
    const int home = game.foundation.first;
    core::Move moves[core::MaxMoves];
    // Stock cards turned onto the foundation until it holds three.
    while (at.count(home) < 3) {
        ASSERT_GT(game.moves->moves(game, at, moves), 0);
        ASSERT_EQ(moves[0].kind, core::MoveKind::Deal);
        game.moves->apply(game, at, moves[0]);
    }
    const int top = at.start[home + 1] - 1;
    core::Position swapped = at;
    std::swap(swapped.card[top - 2], swapped.card[top - 1]);
    EXPECT_EQ(coreHash(game, swapped), coreHash(game, at));
    std::swap(swapped.card[top - 1], swapped.card[top]);
    EXPECT_NE(coreHash(game, swapped), coreHash(game, at));
}


// A small table the generic rules play: foundations building up from the Ace (by suit, or any suit),
// then one pile of `kind` a list, bottom card first. Nothing builds on the piles and an empty one
// takes nothing, so their cards can leave only for home, unless `rules` says otherwise.
struct Small {
    core::Game game;
    core::Position at;
};
struct SmallCard {
    int suit, rank;
};
Small smallTable(int foundations, int suitRule, const std::vector<std::vector<SmallCard>>& home,
                 const std::vector<std::vector<SmallCard>>& piles, PileClass kind = PileClass::Tableau) {
    Small t;
    core::Game& g = t.game;
    g.moves = &core::genericRules;
    g.rules = Rules{};
    g.rules.wrapStopsAtBase = 1;
    g.rules.tableauSourceRule = 1;
    g.rules.emptyTableauRule = -3;
    g.rules.emptyTableauRank = -1;
    g.rules.tableauRankRule = RankDown;
    g.foundationBase = 0;
    g.pileCount = foundations + static_cast<int>(piles.size());
    g.foundation = {0, foundations - 1};
    (kind == PileClass::Waste ? g.waste : g.tableau) = {foundations, g.pileCount - 1};
    int c = 0;
    t.at.start[0] = 0;
    for (int p = 0; p < g.pileCount; ++p) {
        const bool found = p < foundations;
        g.pileClass[p] = found ? PileClass::Foundation : kind;
        g.rankRule[p] = static_cast<std::uint8_t>(found ? RankUp : RankDown);
        g.suitRule[p] = static_cast<std::uint8_t>(found ? suitRule : static_cast<int>(SuitAny));
        g.baseRank[p] = found ? 0 : 14;
        const std::vector<SmallCard> none;
        const auto& cards = found ? (p < static_cast<int>(home.size()) ? home[p] : none) : piles[p - foundations];
        for (const SmallCard& k : cards) {
            g.suit[c] = static_cast<std::uint8_t>(k.suit);
            g.rank[c] = static_cast<std::uint8_t>(k.rank);
            t.at.card[c] = static_cast<std::uint8_t>(c | core::FaceUp);
            ++c;
        }
        t.at.start[p + 1] = static_cast<std::uint8_t>(c);
    }
    g.cardCount = g.dealtCount = c;
    t.at.redealsUsed = 0;
    return t;
}

// The bound that finds a deal lost at once: the card a foundation wants next (or, where suits mix,
// every card of the rank the foundations want) lies under one that can only go home after it, in a
// pile whose cards can leave for home only.
TEST(NeverHome, AWantedCardBuriedUnderOneThatWaitsForItIsLostAtOnce) {
    constexpr int A = 0, Two = 1, Three = 2, Five = 4;
    struct Case {
        const char* what;
        int foundations, suitRule;
        std::vector<std::vector<SmallCard>> home, piles;
        bool dead;
    };
    const std::vector<Case> cases = {
        {"the Ace of hearts under its Two", 4, SuitSame, {}, {{{Hearts, A}, {Hearts, Two}}, {{Spades, A}}}, true},
        {"the Two over its Ace", 4, SuitSame, {}, {{{Hearts, Two}, {Hearts, A}}, {{Spades, A}}}, false},
        {"the Ace under a Two of another suit", 4, SuitSame, {}, {{{Hearts, A}, {Spades, Two}}}, false},
        {"the wanted Two under a Five and a Three of its suit", 4, SuitSame, {{{Hearts, A}}},
         {{{Hearts, Two}, {Hearts, Five}, {Hearts, Three}}, {{Spades, A}}}, true},
        {"the wanted Two over the Five", 4, SuitSame, {{{Hearts, A}}},
         {{{Hearts, Five}, {Hearts, Two}}, {{Hearts, Three}}}, false},
        {"any suit: every Ace under a Two", 2, SuitAny, {},
         {{{Hearts, A}, {Clubs, Two}}, {{Spades, A}, {Diamonds, Two}}}, true},
        {"any suit: one Ace on top", 2, SuitAny, {},
         {{{Hearts, A}, {Clubs, Two}}, {{Diamonds, Two}, {Spades, A}}}, false},
        {"any suit: a foundation shows an Ace, a Two can go on", 2, SuitAny, {{{Diamonds, A}}},
         {{{Hearts, A}, {Clubs, Two}}, {{Spades, A}, {Diamonds, Two}}}, false},
        {"any suit: the Aces home, each Two under a Three", 2, SuitAny, {{{Diamonds, A}}, {{Clubs, A}}},
         {{{Hearts, Two}, {Clubs, Three}}, {{Spades, Two}, {Diamonds, Three}}}, true},
        {"any suit: the Aces home, a Two on top", 2, SuitAny, {{{Diamonds, A}}, {{Clubs, A}}},
         {{{Hearts, Two}, {Clubs, Three}}, {{Diamonds, Three}, {Spades, Two}}}, false},
    };
    for (const Case& k : cases) {
        const Small t = smallTable(k.foundations, k.suitRule, k.home, k.piles);
        EXPECT_EQ(neverHome(t.game, t.at), k.dead) << k.what;
    }
    // Where the buried card has another way out, nothing is claimed: cards build on the tableau, an empty
    // column or reserve takes any card, cards come back from foundations that mix suits, the waste goes
    // back into the stock.
    const std::vector<std::vector<SmallCard>> buried = {{{Hearts, A}, {Clubs, Two}}, {{Spades, A}, {Diamonds, Two}}};
    const Small dead = smallTable(2, SuitAny, {}, buried);
    ASSERT_TRUE(neverHome(dead.game, dead.at));
    const std::vector<std::function<void(core::Game&)>> ways = {
        [](core::Game& g) { g.rules.tableauSourceRule = 0; },
        [](core::Game& g) { g.rules.emptyTableauRule = -2; },
        [](core::Game& g) { g.rules.emptyTableauRank = 12; },
        [](core::Game& g) {
            g.rules.emptyReserveTakesAny = 1;
            g.reserve = {g.pileCount - 1, g.pileCount - 1};
        },
        [](core::Game& g) { g.rules.foundationCardsMovable = 1; },
        [](core::Game& g) { g.moves = &freeCellCore; },
    };
    for (std::size_t i = 0; i < ways.size(); ++i) {
        Small t = dead;
        ways[i](t.game);
        EXPECT_FALSE(neverHome(t.game, t.at)) << "way out " << i;
    }
    Small waste = smallTable(2, SuitAny, {}, buried, PileClass::Waste);
    EXPECT_TRUE(neverHome(waste.game, waste.at));
    waste.game.stockPile = waste.game.pileCount;  // an empty stock the waste is gathered into
    waste.game.redealLimit = 1;
    EXPECT_FALSE(neverHome(waste.game, waste.at));
    waste.at.redealsUsed = 1;
    EXPECT_TRUE(neverHome(waste.game, waste.at));
    // Searched, such a deal is lost after its first position, without a move tried.
    CoreSearch s;
    s.nodeBudget = 1000;
    s.deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
    EXPECT_FALSE(searchCore(dead.game, dead.at, s));
    EXPECT_FALSE(s.outOfTime || s.truncated || s.unproven);
    EXPECT_EQ(s.expanded, 1);
    EXPECT_EQ(s.dead, 1);
}

// Shifted Cross's stock fills the empty wastes first and otherwise gives one card to each waste in
// turn, so two positions that trade the cards of two wastes play on differently: the search must not
// take them as one. And the stock's cards after a redeal are gathered as the engine gathers them.
TEST_F(CoreTest, ShiftedCrossWastesAreTakenByTheirPlaces) {
    constexpr int ShiftedCross = 11;
    dealGame(ShiftedCross, 5);
    core::Game game;
    core::Position at;
    ASSERT_TRUE(core::load(game, at));
    ASSERT_EQ(game.moves, &shiftedCrossCore);
    const int w = game.waste.first;
    ASSERT_TRUE(at.count(w) == 1 && at.count(w + 1) == 1);
    core::Position traded = at;
    std::swap(traded.card[traded.start[w]], traded.card[traded.start[w + 1]]);
    EXPECT_NE(coreHash(game, traded), coreHash(game, at));
    // One waste emptied: the next deal gives it the stock's top alone, the others nothing.
    core::Position emptied = at;
    core::moveGroup(emptied, game.pileCount, w + 3, game.stockPile, 1);
    const int stockTop = emptied.top(game.stockPile);
    core::Move moves[core::MaxMoves];
    const int n = game.moves->moves(game, emptied, moves);
    ASSERT_GT(n, 0);
    ASSERT_EQ(moves[0].kind, core::MoveKind::Deal);
    core::Position dealt = emptied;
    game.moves->apply(game, dealt, moves[0]);
    EXPECT_EQ(dealt.top(w + 3), stockTop);
    for (int p = game.waste.first; p <= game.waste.last; ++p) EXPECT_EQ(dealt.count(p), 1) << p;
    // With none empty, every waste gets one card, the first waste the stock's top.
    const int next = dealt.top(game.stockPile);
    game.moves->apply(game, dealt, moves[0]);
    EXPECT_EQ(dealt.top(w), next);
    for (int p = game.waste.first; p <= game.waste.last; ++p) EXPECT_EQ(dealt.count(p), 2) << p;
}


// A safe move is made at once; where foundation cards can come back it is safe only as far as the game's
// rule for it weighs them, so a search that made one and ran out of positions says so, and a search
// asked for proof makes none. Here the Ace of spades goes home and the Ace of hearts stays under a Three.
TEST(CoreSearchProof, ASafeMoveFoundationsCanUndoLeavesTheLossUnproved) {
    constexpr int A = 0, Three = 2;
    for (const bool movable : {false, true})
        for (const bool proof : {false, true}) {
            Small t = smallTable(4, SuitSame, {}, {{{Hearts, A}, {Hearts, Three}, {Spades, A}}});
            t.game.rules.tableauSourceRule = 0;
            t.game.rules.foundationCardsMovable = movable;
            ASSERT_FALSE(neverHome(t.game, t.at));
            CoreSearch s;
            s.nodeBudget = 1000;
            s.deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
            s.provenOnly = proof;
            EXPECT_FALSE(searchCore(t.game, t.at, s));
            EXPECT_FALSE(s.outOfTime || s.truncated);
            EXPECT_EQ(s.unproven, movable && !proof) << movable << proof;
        }
}

}  // namespace
}  // namespace rulestest
