// The game's host: a state dump loaded back with --position gives the same table, state and picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "host_support.h"

namespace fs = std::filesystem;
using host::Folder;
using Json = nlohmann::json;

namespace {

const std::string Game = TARVIK_EXECUTABLE;

// A program folder of its own (the shipped data linked in), so runs write nothing into the build.
void linkProgramData(const Folder& f) {
    for (const char* sub : {"cards", "fonts", "wav", "help"}) {
        fs::path from = fs::path(TARVIK_PROGRAM_DIR) / sub;
        if (fs::exists(from)) fs::create_directory_symlink(from, f.path / sub);
    }
}

host::Run game(const Folder& f, const std::string& registry, const std::string& clock,
               const std::string& script, const std::vector<std::string>& more = {}) {
    f.write("s.txt", script);
    std::vector<std::string> args = {"--headless",    "--script",       "s.txt",
                                     "--registry",    f.file(registry), "--program-folder",
                                     f.path.string(), "--clock",        clock};
    args.insert(args.end(), more.begin(), more.end());
    return host::run(Game, args, f.path.string());
}

TEST(Position, DumpLoadsBackIntoAnotherRun) {
    Folder f;
    linkProgramData(f);
    // Game 5 from its own registry, a card lifted.
    f.write("five.reg",
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard Soft\\Tarvik]\n\"CurGame\"=hex:05,00,00,00\n"
            "\"ShowQuickHelpAtStart\"=hex:00\n");
    host::Run b = game(f, "five.reg", "05:06", "tap 120 150\nstate b.json\nshot b.png\nkill\n");
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // Game 0 on another clock, then the position of the first run.
    f.write("zero.reg",
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard "
            "Soft\\Tarvik]\n\"ShowQuickHelpAtStart\"=hex:00\n");
    host::Run c = game(f, "zero.reg", "12:34", "state c.json\nshot c.png\nkill\n", {"--position", "b.json"});
    ASSERT_EQ(c.exitCode, 0) << c.err;
    Json jb = Json::parse(f.read("b.json")), jc = Json::parse(f.read("c.json"));
    ASSERT_EQ(jb["game"], 5);
    ASSERT_EQ(jb["dragging"], true);  // the tap lifted a card: the engine state is not the dealt one
    for (const char* member : {"game",
                               "seed",
                               "cardCount",
                               "pileCount",
                               "deckCount",
                               "stockPile",
                               "downFan",
                               "dealBatch",
                               "redealLimit",
                               "redealsUsed",
                               "foundationBase",
                               "dealButtonUses",
                               "dealButtonLimit",
                               "foundation",
                               "waste",
                               "tableau",
                               "reserve",
                               "sideFoundation",
                               "rules",
                               "cards",
                               "piles",
                               "selected",
                               "targetPile",
                               "movingCount",
                               "dragging",
                               "highlighted",
                               "freshDeal",
                               "panX",
                               "panY",
                               "panTotal",
                               "statusText",
                               "viewMode",
                               "playArea"})
        EXPECT_EQ(jc[member], jb[member]) << member;
    EXPECT_EQ(jc["undoCount"], 1);  // the loaded position starts the history
    host::Picture pb = host::readPng(f.file("b.png")), pc = host::readPng(f.file("c.png"));
    ASSERT_FALSE(pb.empty());
    EXPECT_TRUE(pb.rgb == pc.rgb) << "the loaded position is not drawn as the dumped one was";
}

TEST(Position, UnusableDumpsAreRefusedBeforeTheRun) {
    Folder f;
    linkProgramData(f);
    host::Run ok = game(f, "r.reg", "00:00", "state good.json\nkill\n");
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    const Json good = Json::parse(f.read("good.json"));
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    Json noCards = good, tooMany = good, badRange = good, badPile = good;
    noCards.erase("cards");
    tooMany["cardCount"] = 200;
    badRange["tableau"] = Json::array({1});
    badPile["cards"][0]["pile"] = 99;
    const Case cases[] = {
        {"not JSON", "{ \"game\": ", "not a JSON object"},
        {"cards missing", noCards.dump(), "'cards' must list"},
        {"too many cards", tooMany.dump(), "'cardCount' must be 0..104"},
        {"bad class range", badRange.dump(), "'tableau' must be [first, last]"},
        {"card on no pile", badPile.dump(), "card 0: no such pile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.write("p.json", c.text);
        host::Run r = game(f, "r.reg", "00:00", "shot x.png\n", {"--position", "p.json"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.rfind("p.json: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(f.file("x.png")));
    }
}

}  // namespace
