// Won deals of every game: solved by tarvik-solve at test time, each script replayed through the host to the win.
#include <gtest/gtest.h>

#include "solver_host.h"

namespace solvertest {
namespace {

// Three seeds a game that the solver wins, and a node budget that holds each of their searches
// (the search is the same on every machine for the same budget in nodes).
struct WonDeals {
    int game;
    int seeds[3];
    long nodes;
};

const WonDeals wonDeals[] = {
#include "won_deals.inc"
};

class WonDealsTest : public ::testing::TestWithParam<WonDeals> {};

TEST_P(WonDealsTest, ScriptsReplayToTheWin) {
    const WonDeals& d = GetParam();
    const fs::path dir = workFolder("won-" + std::to_string(d.game));
    for (int seed : d.seeds) {
        const std::string line = output(std::string(TARVIK_SOLVE) + " --game " + std::to_string(d.game) +
                                        " --seed " + std::to_string(seed) + " --nodes " + std::to_string(d.nodes) +
                                        " --budget-ms 600000 --script-out " + dir.string());
        const std::string name = std::to_string(d.game) + "-" + std::to_string(seed);
        ASSERT_NE(line.find(" won moves="), std::string::npos) << name << ": " << line;
        ASSERT_EQ(line.rfind(std::to_string(d.game) + " " + std::to_string(seed) + " won", 0), 0u) << line;
        EXPECT_NE(line.find("summary game=" + std::to_string(d.game) + " deals=1 won=1"), std::string::npos);
        const HostRun r = runHost(dir, dir / (name + ".txt"), seed, registryFor(d.game));
        EXPECT_EQ(r.exitCode, 0) << name;
        EXPECT_TRUE(r.logged("message Congratulations!")) << name << " did not end in a win";
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AllGames, WonDealsTest, ::testing::ValuesIn(wonDeals),
                         [](const ::testing::TestParamInfo<WonDeals>& i) { return "Game" + std::to_string(i.param.game); });

}  // namespace
}  // namespace solvertest
