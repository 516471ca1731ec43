// SPDX-License-Identifier: GPL-3.0-or-later
// Sharp drawing through the host: the picture at k reduced to screen pixels is the handheld picture,
// and k = 1 is that picture byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host_support.h"

namespace fs = std::filesystem;
using host::Folder;
using host::Picture;

namespace {

const std::string Game = TARVIK_EXECUTABLE;

void linkProgramData(const Folder& f) {
    for (const char* sub : {"cards", "fonts", "wav", "help"}) {
        fs::path from = fs::path(TARVIK_PROGRAM_DIR) / sub;
        if (fs::exists(from)) fs::create_directory_symlink(from, f.path / sub);
    }
}

std::string registryFor(int game) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x", game);
    return std::string("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard Soft\\Tarvik]\n\"CurGame\"=hex:") + hex +
           ",00,00,00\n\"ShowQuickHelpAtStart\"=hex:00\n";
}

// Runs the script for the game in the folder, at the scale when one is given.
void play(const Folder& f, int game, const std::string& script, const std::string& scale) {
    f.write("s.txt", script);
    f.write("r.reg", registryFor(game));
    std::vector<std::string> args = {"--headless", "--script", "s.txt",  "--registry", f.file("r.reg"),
                                     "--clock",    "07:41",    "--log",  "log.txt",    "--program-folder",
                                     f.path.string()};
    if (!scale.empty()) args.insert(args.end(), {"--shot-scale", scale});
    host::Run r = host::run(Game, args, f.path.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

std::vector<unsigned char> bytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<unsigned char> out;
    if (!file) return out;
    for (int c; (c = std::fgetc(file)) != EOF;) out.push_back(static_cast<unsigned char>(c));
    std::fclose(file);
    return out;
}

// A scene: the game, what is played before the picture, and whether text lies over the table.
struct Scene {
    int game;
    const char* script;
    bool textOverTable = false;
};
// The dealt table; a card lifted (its outline); a card moved; the menu open; a dialog over the table.
const Scene Scenes[] = {
    {0, "shot p.png\nstate d.json\n"},
    {0, "tap 120 150\nshot p.png\nstate d.json\n"},
    {5, "tap 120 150\ntap 60 40\nshot p.png\nstate d.json\n"},
    {0, "tap 226 20\nshot p.png\nstate d.json\n"},
    {0, "command 3\nshot p.png\nstate d.json\n", true},
};

TEST(Sharp, ScaleOneIsTheHandheldPictureByteForByte) {
    for (const Scene& scene : Scenes) {
        Folder plain, one;
        linkProgramData(plain);
        linkProgramData(one);
        play(plain, scene.game, scene.script, "");
        play(one, scene.game, scene.script, "1");
        const auto a = bytes(plain.file("p.png")), b = bytes(one.file("p.png"));
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << scene.script;
        EXPECT_EQ(plain.read("d.json"), one.read("d.json")) << scene.script;
    }
}

// Where the two pictures differ, counted apart inside and outside the play area.
struct Difference {
    int inside = 0, outside = 0, insideTotal = 0, outsideTotal = 0;
};

// Each screen pixel against the device pixels that show it (screen pixel x covers floor(x * k) ..
// floor((x + 1) * k) - 1): the pixel at their centre, or their average. Fills, lines, outlines and
// pictures without art of their own are drawn at every device pixel of their screen pixels, so the
// centres give the screen back. Cards, backs and places are painted at the size shown: their lines
// are thinner and their edges fall elsewhere inside a screen pixel, so their average lies between
// the colours of the screen pixel and its eight neighbours (within the tolerance), as long as every
// card, pip, letter, place and outline is where the handheld picture has it; a shift of less than a
// screen pixel passes. Text is drawn by the faces at the size shown and differs in its edges: what
// the counts allow is those edges.
constexpr int AverageTolerance = 24;  // of 255, in any channel

Difference compare(const Picture& hand, const Picture& sharp, double k, const nlohmann::json& area) {
    Difference d;
    const int ax = area[0], ay = area[1], aw = area[2], ah = area[3];
    for (int y = 0; y < hand.height; ++y)
        for (int x = 0; x < hand.width; ++x) {
            const int x0 = static_cast<int>(std::floor(x * k)), x1 = static_cast<int>(std::floor((x + 1) * k));
            const int y0 = static_cast<int>(std::floor(y * k)), y1 = static_cast<int>(std::floor((y + 1) * k));
            const unsigned char* a = hand.at(x, y);
            const unsigned char* b = sharp.at((x0 + x1 - 1) / 2, (y0 + y1 - 1) / 2);
            bool same = a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
            if (!same) {
                long sum[3] = {0, 0, 0};
                for (int j = y0; j < y1; ++j)
                    for (int i = x0; i < x1; ++i)
                        for (int c = 0; c < 3; ++c) sum[c] += sharp.at(i, j)[c];
                const long n = static_cast<long>(x1 - x0) * (y1 - y0);
                same = true;
                for (int c = 0; c < 3; ++c) {
                    int low = 255, high = 0;
                    for (int j = std::max(y - 1, 0); j <= std::min(y + 1, hand.height - 1); ++j)
                        for (int i = std::max(x - 1, 0); i <= std::min(x + 1, hand.width - 1); ++i) {
                            low = std::min(low, static_cast<int>(hand.at(i, j)[c]));
                            high = std::max(high, static_cast<int>(hand.at(i, j)[c]));
                        }
                    const long mean = sum[c] / n;
                    same = same && mean >= low - AverageTolerance && mean <= high + AverageTolerance;
                }
            }
            const bool in = x >= ax && x < ax + aw && y >= ay && y < ay + ah;
            (in ? d.insideTotal : d.outsideTotal)++;
            if (!same) (in ? d.inside : d.outside)++;
        }
    return d;
}

void expectReducesToHandheld(int game, const char* script, const std::string& scale, bool textOverTable) {
    Folder plain, big;
    linkProgramData(plain);
    linkProgramData(big);
    play(plain, game, script, "");
    play(big, game, script, scale);
    const Picture hand = host::readPng(plain.file("p.png")), sharp = host::readPng(big.file("p.png"));
    ASSERT_EQ(hand.width, 240);
    const double k = std::stod(scale);
    ASSERT_EQ(sharp.width, static_cast<int>(std::floor(240 * k)));
    ASSERT_EQ(sharp.height, static_cast<int>(std::floor(320 * k)));
    // Layout and every rule stay in screen pixels: the same state.
    ASSERT_EQ(plain.read("d.json"), big.read("d.json")) << game << " " << script;
    const Difference d = compare(hand, sharp, k, nlohmann::json::parse(plain.read("d.json"))["playArea"]);
    // The play area holds cards, places, markers and outlines: every pixel the same, but for a Deal
    // button's label. The strip, the menu and dialogs carry text, whose edges differ in about a tenth
    // of their pixels.
    EXPECT_LE(d.inside, textOverTable ? d.insideTotal / 8 : d.insideTotal / 50) << "game " << game << " " << script << " at " << scale;
    EXPECT_LE(d.outside, d.outsideTotal / 8) << "game " << game << " " << script << " at " << scale;
}

TEST(Sharp, SceneReducedToScreenPixelsIsTheHandheldPicture) {
    for (const char* scale : {"2", "3", "4.5"})
        for (const Scene& scene : Scenes)
            expectReducesToHandheld(scene.game, scene.script, scale, scene.textOverTable);
}

TEST(Sharp, EveryGameDealtAtAFractionalScaleReducesToTheHandheldTable) {
    for (int game = 0; game < 45; ++game) expectReducesToHandheld(game, "shot p.png\nstate d.json\n", "2.5", false);
}

// A window resized (or F12 pressed twice) draws again at the new scale: what it shows is what a
// fresh start at that scale draws, card art and open dialogs too.
TEST(Sharp, DrawnAgainAtANewScaleIsWhatAFreshDrawAtItShows) {
    struct Change {
        int game;
        const char* before;   // played at the first scale
        const char* from;     // the first scale ("" none: the handheld's own pixels)
        const char* changes;  // the scale lines
        const char* to;
    };
    const Change changes[] = {
        {0, "tap 120 150\n", "3", "scale 4.5\n", "4.5"},                     // a card lifted, its outline
        {0, "wait 1\n", "3", "scale 0\nwait 10\nscale 3\n", "3"},           // places and their frames
        {0, "command 15\n", "3", "scale 0\nwait 10\nscale 4.5\n", "4.5"},   // Quick Help's text
        {0, "command 3\n", "", "scale 2\n", "2"},                            // a dialog, from none
        {7, "tap 100 100\n", "2", "scale 4.5\n", "4.5"},
        {0, "wait 1\n", "4.5", "scale 2.5\n", "2.5"},
        {44, "wait 1\n", "3", "scale 4.5\n", "4.5"},  // 45-degree cards
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(std::string(c.before) + c.changes);
        Folder live, fresh;
        linkProgramData(live);
        linkProgramData(fresh);
        play(live, c.game, std::string(c.before) + "wait 10\n" + c.changes + "wait 10\nshot p.png\n", c.from);
        play(fresh, c.game, std::string(c.before) + "wait 10\nshot p.png\n", c.to);
        const auto a = bytes(live.file("p.png")), b = bytes(fresh.file("p.png"));
        ASSERT_FALSE(b.empty());
        EXPECT_TRUE(a == b);
    }
}

// Card faces shown at a scale the art is painted at are the painted pixels, inside the card's shape
// (the frame art's mask): the top card of every pile that shows a face. Without the deck's art (a
// program folder whose cards have none, or whose faces file is cut short) the same cards are the
// handheld's pixels enlarged.
TEST(Sharp, CardsAtAPaintedSizeAreThePaintedArt) {
    const int k = 4;
    const fs::path cards = fs::path(TARVIK_PROGRAM_DIR) / "cards";
    const Picture art = host::readPng((cards / "sharp/royal-4.png").string());
    const Picture frames = host::readPng((cards / "sharp/fr-31-46-4-7.png").string());  // the cells of style 7
    ASSERT_FALSE(art.empty());
    ASSERT_FALSE(frames.empty());
    const int pitch = (frames.width / k - 1) / 6;
    enum class Art { Painted, None, CutShort };
    for (Art kind : {Art::Painted, Art::None, Art::CutShort}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const bool withArt = kind == Art::Painted;
        Folder f, plain;
        linkProgramData(plain);
        if (withArt) {
            linkProgramData(f);
        } else {
            for (const char* sub : {"fonts", "wav", "help"})
                if (fs::exists(fs::path(TARVIK_PROGRAM_DIR) / sub))
                    fs::create_directory_symlink(fs::path(TARVIK_PROGRAM_DIR) / sub, f.path / sub);
            fs::create_directory(f.path / "cards");
            for (const auto& e : fs::directory_iterator(cards))
                if (e.is_regular_file()) fs::create_symlink(e.path(), f.path / "cards" / e.path().filename());
        }
        if (kind == Art::CutShort) {
            // Every painted file, but the deck's faces end a third of the way in.
            fs::create_directory(f.path / "cards/sharp");
            for (const auto& e : fs::directory_iterator(cards / "sharp"))
                fs::create_symlink(e.path(), f.path / "cards/sharp" / e.path().filename());
            fs::remove(f.path / "cards/sharp/royal-4.png");
            const auto whole = bytes((cards / "sharp/royal-4.png").string());
            f.write("cards/sharp/royal-4.png", std::string(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 3)));
        }
        play(f, 0, "shot p.png\nstate d.json\n", std::to_string(k));
        play(plain, 0, "shot p.png\n", "");
        const Picture shot = host::readPng(f.file("p.png")), hand = host::readPng(plain.file("p.png"));
        const nlohmann::json dump = nlohmann::json::parse(f.read("d.json"));
        // The top card of each pile: the highest order among its cards.
        std::vector<nlohmann::json> top(64);
        for (const auto& card : dump["cards"]) {
            const int pile = card["pile"];
            if (top[static_cast<std::size_t>(pile)].is_null() || card["order"] > top[static_cast<std::size_t>(pile)]["order"])
                top[static_cast<std::size_t>(pile)] = card;
        }
        int cardsSeen = 0, pixelsCompared = 0, differing = 0;
        for (const auto& card : top) {
            if (card.is_null() || card["faceUp"] == 0 || card["style"] != 7) continue;
            const int x = card["x"], y = card["y"], rank = card["rank"], suit = card["suit"];
            ++cardsSeen;
            // Style 7: the upright face turned a quarter counter-clockwise, 46 x 31 on the table.
            const int sw = 31 * k, sh = 46 * k, cellX = rank * 32 * k, cellY = suit * 47 * k;
            const int maskX = (pitch + 1) * k, maskY = 0;
            for (int v = 0; v < sw; ++v)
                for (int u = 0; u < sh; ++u) {
                    if (frames.at(maskX + u, maskY + v)[0] != 0) continue;  // off the card
                    // The corners, where the handheld's shape and the art's are cut differently and
                    // what lies beneath may show, are left out.
                    const int hx = u / k, hy = v / k;
                    if ((hx < 3 || hx >= 46 - 3) && (hy < 3 || hy >= 31 - 3)) continue;
                    const unsigned char* want = withArt ? art.at(cellX + sw - 1 - v, cellY + u) : hand.at(x + u / k, y + v / k);
                    const unsigned char* got = shot.at(x * k + u, y * k + v);
                    ++pixelsCompared;
                    if (want[0] != got[0] || want[1] != got[1] || want[2] != got[2]) ++differing;
                }
        }
        EXPECT_GE(cardsSeen, 3);
        EXPECT_GT(pixelsCompared, 3 * 30 * k * 45 * k / 2);
        EXPECT_EQ(differing, 0);
    }
}

// The empty foundations' rank tokens at a painted size are the painted token inside the painted mask,
// though only the cells drawn are made from the file, each from its own rows.
TEST(Sharp, RankTokensAtAPaintedSizeAreThePaintedTokens) {
    const int k = 4, token = 23;
    const fs::path cards = fs::path(TARVIK_PROGRAM_DIR) / "cards";
    const Picture art = host::readPng((cards / "sharp/rank_tokens-4.png").string());
    ASSERT_FALSE(art.empty());
    Folder f;
    linkProgramData(f);
    play(f, 0, "shot p.png\n", std::to_string(k));
    const Picture shot = host::readPng(f.file("p.png"));
    ASSERT_FALSE(shot.empty());
    // The Ace token of each emblem colour (the mask beside the blank token), found anywhere on the
    // table at a whole screen pixel: every pixel the mask lets through is the painted one.
    int found = 0;
    for (int colour = 0; colour < 3; ++colour) {
        const int tx = (colour * 24 + 1) * k, ty = 313 * k, mx = 25 * k, my = 1 * k;
        for (int y = 0; y + token * k <= shot.height; y += k)
            for (int x = 0; x + token * k <= shot.width; x += k) {
                bool same = true;
                for (int v = 0; v < token * k && same; ++v)
                    for (int u = 0; u < token * k && same; ++u) {
                        if (art.at(mx + u, my + v)[0] != 0) continue;
                        const unsigned char *want = art.at(tx + u, ty + v), *got = shot.at(x + u, y + v);
                        same = want[0] == got[0] && want[1] == got[1] && want[2] == got[2];
                    }
                if (same) ++found;
            }
    }
    EXPECT_EQ(found, 4);  // the dealt table's four empty foundations
}

}  // namespace
