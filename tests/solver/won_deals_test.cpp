// SPDX-License-Identifier: GPL-3.0-or-later
// Won deals of every game: solved by tarvik-solve at test time, each script replayed through the host to the win.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>

#include "solver_host.h"

namespace solvertest {
namespace {

// Up to three seeds a game that the solver wins, each with the plan that won it (seed -1: no more), and
// a node budget that holds each of those plans' searches (a plan alone searches the same on every
// machine for the same budget in nodes).
struct WonDeal {
    int seed = -1, plan = 0;
};
struct WonDeals {
    int game;
    WonDeal deals[3];
    long nodes;
};

const WonDeals wonDeals[] = {
#include "won_deals.inc"
};

class WonDealsTest : public ::testing::TestWithParam<WonDeals> {};

TEST_P(WonDealsTest, ScriptsReplayToTheWin) {
    const WonDeals& d = GetParam();
    const fs::path dir = workFolder("won-" + std::to_string(d.game));
    for (const WonDeal& deal : d.deals) {
        const int seed = deal.seed;
        if (seed < 0) continue;
        const std::string line = output(std::string(TARVIK_SOLVE) + " --game " + std::to_string(d.game) +
                                        " --seed " + std::to_string(seed) + " --plan " + std::to_string(deal.plan) +
                                        " --nodes " + std::to_string(d.nodes) + " --budget-ms 600000 --script-out " +
                                        dir.string());
        const std::string name = std::to_string(d.game) + "-" + std::to_string(seed);
        ASSERT_NE(line.find(" won moves="), std::string::npos) << name << ": " << line;
        ASSERT_EQ(line.rfind(std::to_string(d.game) + " " + std::to_string(seed) + " won", 0), 0u) << line;
        EXPECT_NE(line.find(" plan=" + std::to_string(deal.plan) + " plan-nodes="), std::string::npos) << line;
        EXPECT_NE(line.find("summary game=" + std::to_string(d.game) + " deals=1 won=1"), std::string::npos);
        const HostRun r = runHost(dir, dir / (name + ".txt"), seed, registryFor(d.game));
        EXPECT_EQ(r.exitCode, 0) << name;
        EXPECT_TRUE(r.logged("message Congratulations!")) << name << " did not end in a win";
    }
    fs::remove_all(dir);
}

TEST(TarvikSolve, LinesSummaryJsonAndBadCommandLines) {
    const std::string solve = TARVIK_SOLVE;
    // A budget of a few nodes leaves the verdict open, and says so on every line.
    const std::string text = output(solve + " --game 0 --seeds 3-5 --nodes 5");
    EXPECT_NE(text.find("0 3 unknown moves=0 nodes=5 ms="), std::string::npos) << text;
    EXPECT_NE(text.find(" plan=-1 plan-nodes=0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0 5 unknown moves=0 nodes=5 ms="), std::string::npos) << text;
    EXPECT_NE(text.find("summary game=0 deals=3 won=0 lost=0 unknown=3"), std::string::npos) << text;
    const std::string json = output(solve + " --game 0 --seed 3 --nodes 5 --json");
    EXPECT_NE(json.find("{\"game\":0,\"seed\":3,\"verdict\":\"unknown\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"knowsDeal\":true,\"plan\":-1,\"planNodes\":0}"), std::string::npos) << json;
    // How near a search came: a won deal has every card home; Golf's start has its one turned card.
    // The win takes some 250,000 positions: room enough that a sanitizer build's first plan gets there.
    const std::string golf = output(solve + " --game 4 --seed 7 --budget-ms 60000 --json") + output(solve + " --game 4 --seed 7 --nodes 1");
    EXPECT_NE(golf.find("\"verdict\":\"won\",\"moves\":51,"), std::string::npos) << golf;
    EXPECT_NE(golf.find("\"mostHome\":52,"), std::string::npos) << golf;
    EXPECT_NE(golf.find("4 7 unknown moves=0 nodes=1 ms="), std::string::npos) << golf;
    EXPECT_NE(golf.find(" home=1 plan=-1 plan-nodes=0\n"), std::string::npos) << golf;
    // Golf's seed 11 is lost: its positions, told apart by the columns' heights, the stock's count and
    // the foundation's top card, number 2017 when counted apart from the solver; the search proves the
    // loss after expanding each of them once, neither splitting one position nor taking two for one.
    const std::string lost = output(solve + " --game 4 --seed 11");
    EXPECT_NE(lost.find("4 11 lost moves=0 nodes=2017 "), std::string::npos) << lost;
    // Every bad command line ends with 2 and one line naming what is wrong, before any search.
    const fs::path dir = workFolder("solve-bad");
    const std::string plainFile = (dir / "plain").string();
    std::ofstream(plainFile) << "x";
    struct Bad {
        std::string args;
        const char* names;
    };
    const Bad bads[] = {
        {"--game 45 --seed 1", "--game"},
        {"--game 0", "--seed"},
        {"--game 0 --seeds 5-3", "--seeds"},
        {"--game 0 --seed 3600", "--seed"},
        {"--game 0 --seed 1 --budget-ms 0", "--budget-ms"},
        {"--game 0 --seed 1 --nodes 0", "--nodes"},
        {"--game 0 --seed 1 --nodes 99999999999999999999", "--nodes"},
        {"--game 0 --seed 1 --frobnicate 2", "--frobnicate"},
        {"--game 0 --seed 1 --plan 4", "--plan"},
        {"--game 0 --seed 1 --plan -1", "--plan"},
        {"--game 0 --seed 1 --seeds 1-2", "--seed and --seeds"},
        {"--game 0 --seeds 1-2 --seed 1", "--seed and --seeds"},
        {"--game 0 --seed 1 --script-out ''", "--script-out"},
        {"--game 0 --seed 1 --script-out /proc/self", "--script-out '/proc/self'"},
        {"--game 0 --seed 1 --script-out " + plainFile, "--script-out"},
        {"--game 0 --seed 1 --script-out " + plainFile + "/under", "--script-out"},
        {"--game 0 --seed", "--seed needs a value"},
    };
    for (const Bad& b : bads) {
        const std::string command = solve + " " + b.args;
        EXPECT_EQ(WEXITSTATUS(std::system((command + " > /dev/null 2>&1").c_str())), 2) << b.args;
        const std::string said = output(command + " 2>&1 >/dev/null");
        EXPECT_EQ(said.rfind("tarvik-solve: ", 0), 0u) << b.args << ": " << said;
        EXPECT_NE(said.find(b.names), std::string::npos) << b.args << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << b.args << ": " << said;
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AllGames, WonDealsTest, ::testing::ValuesIn(wonDeals),
                         [](const ::testing::TestParamInfo<WonDeals>& i) { return "Game" + std::to_string(i.param.game); });


// A deal's verdict and count of positions are its own, whatever deals the same run searched before it:
// Golf's seed 6 is searched to its end after seed 5's few hundred thousand positions as when alone.
TEST(TarvikSolve, ADealSearchesAlikeAloneAndAfterOthers) {
    const std::string solve = TARVIK_SOLVE;
    const std::string budget = " --nodes 6000000 --budget-ms 3600000";
    const std::string after = output(solve + " --game 4 --seeds 5-6" + budget);
    const std::string alone = output(solve + " --game 4 --seed 6" + budget);
    const auto line = [](const std::string& text) {
        const std::size_t at = text.find("4 6 ");
        return at == std::string::npos ? std::string() : text.substr(at, text.find(" ms=", at) - at);
    };
    EXPECT_NE(line(alone), "") << alone;
    EXPECT_NE(line(alone).find(" lost "), std::string::npos) << alone;
    EXPECT_EQ(line(after), line(alone)) << after;
}

}  // namespace
}  // namespace solvertest
