// The game kept at exit through the headless host (--resume): a deal in progress comes back with its
// undo history; fresh, won, killed or unreadable games do not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "two_moves.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

std::string keptFile() {
    const char* state = std::getenv("XDG_STATE_HOME");
    return std::string(state ? state : "") + "/tarvik/kept-game.json";
}

class Resume : public TwoMoves {
  protected:
    std::vector<std::string> moves;  // the Five onto the Six, the Four onto the Five

    void SetUp() override {
        fs::remove(keptFile());
        TwoMoves::SetUp();
        moves = both();
    }
    // The two moves and one Undo, then the normal end: a deal in progress with something to redo.
    Outcome playAndQuit(const std::string& name, const std::string& args = "--resume",
                        const std::string& registry = "", const char* last = "quit") {
        std::vector<std::string> script = moves;
        script.insert(script.end(), {"command 6", "state left.json", last});
        return run(name, script, "12:34", &p.j, registry, args);
    }
};

TEST_F(Resume, ADealInProgressComesBackWithItsHistoryAndIsCountedOnce) {
    const Outcome a = playAndQuit("resume_a");
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    ASSERT_TRUE(fs::exists(keptFile()));
    // Another clock: without the kept game this start would deal another deal.
    const Outcome b = run("resume_b",
                          {"state resumed.json", "command 6", "state undone.json", "redo", "redo",
                           "state redone.json", moves[0], "state tapped.json", "quit"},
                          "01:02", nullptr, "", "--resume");
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    const Json left = a.state("left.json"), resumed = b.state("resumed.json");
    EXPECT_EQ(resumed["cards"], left["cards"]);
    EXPECT_EQ(resumed["piles"], left["piles"]);
    EXPECT_EQ(resumed["seed"], left["seed"]);
    EXPECT_EQ(resumed["undoCount"], 2);
    EXPECT_EQ(pileOf(b.state("undone.json"), five), T2) << "Undo reaches the position before the exit's";
    EXPECT_EQ(pileOf(b.state("redone.json"), four), T1) << "redo replays what Undo took back before the exit";
    // One deal, counted as played by the first run's tap: the second run's statistics (a program folder
    // of its own) count nothing more for it.
    EXPECT_EQ(a.state("left.json")["stats"][0][0], 1);
    EXPECT_EQ(b.state("tapped.json")["stats"][0][0], 0);
    int notes = 0;
    for (const std::string& line : b.log) notes += line.rfind("resume: ", 0) == 0;
    EXPECT_EQ(notes, 1);
}

TEST_F(Resume, NothingIsKeptWhenTheDealIsFreshKilledNotAskedForOrTurnedOff) {
    const std::string off =
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard Soft\\Tarvik\\Desktop]\n\"Resume\"=hex:00\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard Soft\\Tarvik]\n";
    struct Case {
        const char* name;
        std::string args, registry;
        const char* last;
    };
    const Case cases[] = {
        {"resume_killed", "--resume", "", "kill"},
        {"resume_not_asked", "", "", "quit"},
        {"resume_turned_off", "--resume", off, "quit"},
        {"resume_new_deal", "--resume", "", "command 4"},  // New, then the end of the script: quit
    };
    for (const Case& c : cases) {
        fs::remove(keptFile());
        const Outcome r = playAndQuit(c.name, c.args, c.registry, c.last);
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.errors;
        EXPECT_FALSE(fs::exists(keptFile())) << c.name;
    }
    // A kept game is removed when the next exit leaves a fresh deal.
    ASSERT_EQ(playAndQuit("resume_keep").exitCode, 0);
    ASSERT_TRUE(fs::exists(keptFile()));
    const Outcome b = run("resume_then_new", {"command 4", "quit"}, "01:02", nullptr, "", "--resume");
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    EXPECT_FALSE(fs::exists(keptFile()));
}

TEST_F(Resume, AKeptGameThatNoLongerLoadsIsDroppedWithOneLineAndANewDeal) {
    ASSERT_EQ(playAndQuit("resume_good").exitCode, 0);
    const std::string good = readFile(keptFile());
    Json j = Json::parse(good);
    Json badRank = j, badLength = j, otherVersion = j, otherView = j;
    badRank["history"][0]["cards"][3]["rank"] = 99;
    badLength["history"].erase(badLength["history"].begin());
    otherVersion["keptGame"] = 99;
    otherView["viewMode"] = 1;
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"resume_garbage", "\x01\x02 not json", "not a kept game"},
        {"resume_cut", good.substr(0, good.size() / 2), "not a kept game"},
        {"resume_version", otherVersion.dump(), "another version"},
        {"resume_view", otherView.dump(), "other view"},
        {"resume_rank", badRank.dump(), "history position 0: card 3"},
        {"resume_length", badLength.dump(), "wrong length"},
    };
    const Outcome fresh = run("resume_fresh", {"state dealt.json"}, "01:02");
    for (const Case& c : cases) {
        std::ofstream(keptFile(), std::ios::binary | std::ios::trunc) << c.text;
        const Outcome r = run(c.name, {"state dealt.json", "kill"}, "01:02", nullptr, "", "--resume");
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.errors;
        EXPECT_EQ(r.state("dealt.json")["cards"], fresh.state("dealt.json")["cards"]) << c.name << ": a new deal";
        int notes = 0;
        for (const std::string& line : r.log)
            if (line.rfind("resume: dropped ", 0) == 0) {
                ++notes;
                EXPECT_NE(line.find(c.why), std::string::npos) << c.name << ": " << line;
            }
        EXPECT_EQ(notes, 1) << c.name;
        EXPECT_FALSE(fs::exists(keptFile())) << c.name;
    }
}

TEST_F(Resume, AnotherGameLeavesTheKeptGameForLater) {
    ASSERT_EQ(playAndQuit("resume_klondike").exitCode, 0);
    const Outcome r = run("resume_other_game", {"state dealt.json", "kill"}, "01:02", nullptr,
                          gameRegistry(18), "--resume");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.state("dealt.json")["game"], 18);
    EXPECT_TRUE(fs::exists(keptFile()));
}

}  // namespace
}  // namespace scenario
