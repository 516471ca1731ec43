// SPDX-License-Identifier: GPL-3.0-or-later
// Following hints alone: each hint leads somewhere the deal has not been, and gives none only when
// every move leads back. Played by tarvik-solve --follow-hints with the hint's search cut to a
// millisecond, so that each hint is mostly the heuristics' and the walk is long.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "solver_host.h"

namespace solvertest {
namespace {

struct Walk {
    int game;
    const char* seeds;
    bool someWon;  // Golf's short-sighted walks end where no move is left, none won
};

class HintWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(HintWalk, NeverLoopsAndEndsOnlyWhereNoMoveIsLeft) {
    const Walk w = GetParam();
    const std::string text = output(std::string(TARVIK_SOLVE) + " --game " + std::to_string(w.game) + " --seeds " +
                                    w.seeds + " --follow-hints --budget-ms 1");
    const std::regex line("[0-9]+ [0-9]+ (won|stuck|open|loop) moves=[0-9]+");
    int deals = 0, won = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("summary", 0) == 0) continue;
        ASSERT_TRUE(std::regex_match(l, line)) << l;
        EXPECT_EQ(l.find(" loop "), std::string::npos) << l;
        ++deals;
        won += l.find(" won ") != std::string::npos;
    }
    const int first = std::stoi(w.seeds), last = std::stoi(std::strchr(w.seeds, '-') + 1);
    EXPECT_EQ(deals, last - first + 1) << text;
    // Walks that go somewhere: some deals are won by the hint alone, even this short-sighted one.
    if (w.someWon) {
        EXPECT_GT(won, 0) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, HintWalk,
                         ::testing::Values(Walk{18, "0-99", true}, Walk{0, "0-29", true}, Walk{0, "30-59", true},
                                           Walk{0, "60-99", true}, Walk{4, "0-99", false}, Walk{35, "0-29", true},
                                           Walk{17, "0-99", true}),
                         [](const ::testing::TestParamInfo<Walk>& i) {
                             std::string seeds = i.param.seeds;
                             seeds[seeds.find('-')] = '_';
                             return "game" + std::to_string(i.param.game) + "_seeds" + seeds;
                         });


// With a search that reaches its wins (held to a count of positions, so alike on any machine), the hint
// alone wins every Free Cell deal of a sample, as the solver does.
TEST(HintAlone, WinsEveryFreeCellDealOfASample) {
    const std::string text = output(std::string(TARVIK_SOLVE) +
                                    " --game 18 --seeds 0-19 --follow-hints --nodes 100000 --budget-ms 600000");
    EXPECT_NE(text.find("summary game=18 deals=20 won=20 stuck=0 open=0 loop=0"), std::string::npos) << text;
}

}  // namespace
}  // namespace solvertest
