// The desktop's redo through the headless host: it replays what Undo took back, until the next move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"

namespace scenario {
namespace {

constexpr int Stock = 0, T1 = 6, T2 = 7, T3 = 8;
constexpr int Hearts = 1, Clubs = 2, Spades = 3;

std::string at(const char* verb, int x, int y) {
    return std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y);
}

int pileOf(const Json& s, int card) {
    return s["cards"][static_cast<std::size_t>(card)]["pile"].get<int>();
}

// A Klondike with two moves to make one after the other: the Five of hearts onto the Six of clubs,
// then the Four of spades onto the Five.
struct TwoMoves {
    Position p;
    int five = Position::cardOf(Hearts, 4), four = Position::cardOf(Spades, 3);
    std::vector<std::string> first, second;

    TwoMoves() : p(Json()) {
        // A folder of this test's own: ctest runs the tests side by side.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const Outcome r = run("redo_dealt_" + test, {"state dealt.json"}, "12:34");
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        p = Position(r.state("dealt.json"));
        p.clearPiles();
        p.put(Stock, Position::cardOf(Spades, 0), false);
        p.put(T1, Position::cardOf(Clubs, 5));
        p.put(T2, five);
        p.put(T3, four);
        int x, y, tx, ty;
        cardPoint(p.j, five, x, y);
        topPoint(p.j, T1, tx, ty);
        first = {at("tap", x, y), at("tap", tx, ty)};
        cardPoint(p.j, four, x, y);
        // The Five's place on T1 once it has moved there: one fan step below the Six.
        const Box six = cardBox(p.j, Position::cardOf(Clubs, 5));
        second = {at("tap", x, y), at("tap", six.x + 10, six.y + six.h - 4)};
    }
};

TEST(Redo, StepsForwardThroughWhatUndoTookBackAndStopsAtTheNextMove) {
    TwoMoves m;
    std::vector<std::string> script = m.first;
    script.insert(script.end(), m.second.begin(), m.second.end());
    for (const char* line : {"state moved.json", "command 6", "command 6", "state undone.json", "redo",
                             "state redo1.json", "key down 90 ctrl shift", "key up 90 ctrl shift",
                             "state redo2.json", "redo", "state redo3.json", "command 6", "command 6"})
        script.emplace_back(line);
    // A new move after Undo drops what could have been redone.
    script.insert(script.end(), m.first.begin(), m.first.end());
    script.emplace_back("redo");
    script.emplace_back("state after_move.json");
    const Outcome r = run("redo_steps", script, "12:34", &m.p.j);
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    const Json moved = r.state("moved.json"), undone = r.state("undone.json");
    ASSERT_EQ(pileOf(moved, m.four), T1) << "the second move was made";
    EXPECT_EQ(pileOf(undone, m.five), T2);
    EXPECT_EQ(pileOf(undone, m.four), T3);
    EXPECT_EQ(undone["undoCount"], 1);

    const Json redo1 = r.state("redo1.json");
    EXPECT_EQ(pileOf(redo1, m.five), T1);
    EXPECT_EQ(pileOf(redo1, m.four), T3);
    EXPECT_EQ(redo1["undoCount"], 2);

    const Json redo2 = r.state("redo2.json");
    EXPECT_EQ(redo2["cards"], moved["cards"]) << "Ctrl+Shift+Z gives back the position of the second move";
    EXPECT_EQ(redo2["piles"], moved["piles"]);
    EXPECT_EQ(redo2["undoCount"], moved["undoCount"]);
    EXPECT_EQ(r.state("redo3.json")["cards"], moved["cards"]) << "nothing more to redo";

    const Json after = r.state("after_move.json");
    EXPECT_EQ(pileOf(after, m.five), T1);
    EXPECT_EQ(pileOf(after, m.four), T3) << "a new move ends what redo could replay";
    EXPECT_EQ(after["undoCount"], 2);
}

TEST(Redo, UnusedItChangesNothingAndWithNothingUndoneItDoesNothing) {
    TwoMoves m;
    std::vector<std::string> script = m.first;
    script.emplace_back("state moved.json");
    script.emplace_back("redo");
    script.emplace_back("key down 89 ctrl");
    script.emplace_back("key up 89 ctrl");
    script.emplace_back("state redone.json");
    const Outcome r = run("redo_nothing", script, "12:34", &m.p.j);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const Json moved = r.state("moved.json"), redone = r.state("redone.json");
    EXPECT_EQ(pileOf(moved, m.five), T1);
    EXPECT_EQ(redone["cards"], moved["cards"]);
    EXPECT_EQ(redone["undoCount"], moved["undoCount"]);
}

TEST(Redo, APositionTakenBackBeforeAViewFlipComesBackInTheFlippedView) {
    TwoMoves m;
    std::vector<std::string> both = m.first;
    both.insert(both.end(), m.second.begin(), m.second.end());
    std::vector<std::string> flipped = both, redone = both;
    for (const char* line : {"command 13", "state flipped.json"}) flipped.emplace_back(line);
    for (const char* line : {"command 6", "command 13", "redo", "state redone.json"}) redone.emplace_back(line);
    const Outcome a = run("redo_flip_a", flipped, "12:34", &m.p.j);
    const Outcome b = run("redo_flip_b", redone, "12:34", &m.p.j);
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    EXPECT_EQ(b.state("redone.json")["viewMode"], 1);
    EXPECT_EQ(b.state("redone.json")["cards"], a.state("flipped.json")["cards"]);
    // Snapshots keep the homes the layout gave (a flip turns only their places and fans), as for Undo.
    auto placed = [](Json piles) {
        for (Json& p : piles) {
            p.erase("homeX");
            p.erase("homeY");
        }
        return piles;
    };
    EXPECT_EQ(placed(b.state("redone.json")["piles"]), placed(a.state("flipped.json")["piles"]));
}

}  // namespace
}  // namespace scenario
