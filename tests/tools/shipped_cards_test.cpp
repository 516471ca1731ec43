// SPDX-License-Identifier: GPL-3.0-or-later
// The card files the build ships: their bytes by the deck, frame and backs formats, the same bytes on
// every run, faces whose fanned strips tell every card apart, masks and pictures that agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "graphics/card_format.h"
#include "graphics/deck.h"
#include "tool_run.h"
#include "tools/cardkit/card_shape.h"

namespace {

using cardkit::Bytes;
using namespace tooltest;

std::int32_t int32At(const Bytes& b, size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

// The block at `at` (length, then bytes) unscrambled by the game's rule; `at` moves past it.
Bytes unscrambleBlock(const Bytes& file, size_t& at, std::uint8_t key, bool turning) {
    std::int32_t n = int32At(file, at);
    at += 4;
    EXPECT_GE(n, 0);
    EXPECT_LE(at + static_cast<size_t>(n), file.size()) << "block runs past the end of the file";
    Bytes out;
    for (std::int32_t i = 0; i < n && at < file.size(); ++i, ++at) {
        out.push_back(static_cast<std::uint8_t>(file[at] ^ key));
        if (turning) key = static_cast<std::uint8_t>((key >> 1) | ((key & 1) << 7));
    }
    return out;
}

struct ParsedDeck {
    CardGeometry records[4];
    Surface preview, faces;
};

// Reads a deck file by the byte layout alone, independent of the tools' own reader.
ParsedDeck parseDeck(const std::string& path) {
    Bytes file = mustRead(path);
    EXPECT_EQ(0, std::memcmp(file.data(), "CARDSTARV\0", 10));
    EXPECT_EQ(0, std::memcmp(file.data() + 10, "1.0\0", 4));
    ParsedDeck d;
    for (int k = 0; k < 4; ++k) {
        std::int32_t v[8];
        for (int i = 0; i < 8; ++i) v[i] = int32At(file, 14 + 32 * static_cast<size_t>(k) + 4 * static_cast<size_t>(i));
        d.records[k] = CardGeometry{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    }
    size_t at = 142;
    d.preview = mustDecodeImage(unscrambleBlock(file, at, previewKey, false));
    d.faces = mustDecodeImage(unscrambleBlock(file, at, faceKey, true));
    EXPECT_EQ(at, file.size()) << "nothing follows the face block";
    return d;
}

struct ParsedFrames {
    std::int32_t pitch = 0;
    Surface image;
};

ParsedFrames parseFrames(const std::string& path) {
    Bytes file = mustRead(path);
    EXPECT_EQ(0, std::memcmp(file.data(), "BPFRAMES\0", 9));
    EXPECT_EQ(0, std::memcmp(file.data() + 9, "2.0\0", 4));
    ParsedFrames f;
    f.pitch = int32At(file, 13);
    size_t at = 49;
    f.image = mustDecodeImage(unscrambleBlock(file, at, frameKey, true));
    EXPECT_EQ(at, file.size());
    return f;
}

// The cell sizes of frame rows 0..7 for the shipped decks' geometry: 0..3 as stored, 4..7 turned.
std::array<std::pair<int, int>, 8> styleSizes(const CardGeometry (&r)[4]) {
    std::array<std::pair<int, int>, 8> sizes;
    for (int k = 0; k < 4; ++k) {
        sizes[static_cast<size_t>(k)] = {r[k].width, r[k].height};
        sizes[static_cast<size_t>(k) + 4] = {r[k].height, r[k].width};
    }
    return sizes;
}

bool isBlack(Colour c) {
    return c == Black;
}
bool isWhite(Colour c) {
    return c == White;
}

TEST(ShippedCards, MakeCardsWritesTheSameBytesEveryRunAsTheBuildShips) {
    ScratchFolder a, b;
    ASSERT_EQ(0, run(MAKE_CARDS, {a.path.string()}).exitCode);
    ASSERT_EQ(0, run(MAKE_CARDS, {b.path.string()}).exitCode);
    std::vector<std::string> names = shippedDecks();
    names.push_back("fr-31-46.frm");
    names.push_back("backs.dat");
    for (const std::string size : {"2", "3", "4", "6"}) {
        for (const char* art : {"royal", "jumbo", "fourcolour", "backs"})
            names.push_back(std::string("sharp/") + art + "-" + size + ".png");
        for (const char* row : {"1", "3", "5", "7"}) names.push_back("sharp/fr-31-46-" + size + "-" + row + ".png");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Bytes first = mustRead(a / name);
        EXPECT_EQ(first, mustRead(b / name));
        EXPECT_EQ(first, mustRead(shippedPath(name)));
    }
}

TEST(ShippedCards, DecksFollowTheDeckFileLayout) {
    for (const std::string& name : shippedDecks()) {
        SCOPED_TRACE(name);
        ParsedDeck d = parseDeck(shippedPath(name));
        const CardGeometry& face = d.records[3];
        EXPECT_EQ(31, face.width);
        EXPECT_EQ(46, face.height);
        EXPECT_EQ(d.records[2], face);
        EXPECT_EQ(d.records[0], d.records[1]);
        EXPECT_GE(d.faces.width, 415);
        EXPECT_GE(d.faces.height, 187);
        EXPECT_EQ(31, d.preview.width);
        EXPECT_EQ(46, d.preview.height);
        // The 45-degree card is cut from the game's 100 x 100 canvas.
        EXPECT_GT(d.records[1].width, 0);
        EXPECT_LE(d.records[1].width, 100);
        EXPECT_LE(d.records[1].height, 100);
    }
}

// Klondike's tableau starts at x 64 on the 218-pixel-wide play area and fans along style 7's second
// step: a column of 13 face-up cards must stay on the table.
TEST(ShippedCards, AKlondikeColumnOfThirteenFaceUpCardsFitsThePlayArea) {
    for (const std::string& name : shippedDecks()) {
        SCOPED_TRACE(name);
        ParsedDeck d = parseDeck(shippedPath(name));
        CardGeometry style7 = turnedGeometry(d.records[3]);
        EXPECT_EQ(0, style7.dy2);
        EXPECT_GT(style7.dx2, 0);
        EXPECT_LE(64 + 12 * style7.dx2 + style7.width, 218);
        // The fan along the first step goes across the landscape table (up the play area).
        EXPECT_EQ(0, style7.dx1);
        EXPECT_LT(style7.dy1, 0);
    }
}

// What a fanned pile shows of a covered card is the strip its step leaves: it must tell every card
// of the deck apart, along both steps.
TEST(ShippedCards, TheStripAFannedPileShowsTellsEveryCardApart) {
    for (const std::string& name : shippedDecks()) {
        SCOPED_TRACE(name);
        ParsedDeck d = parseDeck(shippedPath(name));
        const CardGeometry& g = d.records[3];
        for (auto [stripW, stripH] : {std::pair{g.dx1, g.height}, std::pair{g.width, g.dy2}}) {
            // Pixels kept as text: GCC 12 warns falsely (-Wstringop-overread) comparing byte vectors.
            std::set<std::string> strips;
            for (int s = 0; s < 4; ++s)
                for (int r = 0; r < 13; ++r) {
                    std::string strip;
                    for (int y = 0; y < stripH; ++y)
                        for (int x = 0; x < stripW; ++x) {
                            Colour c = d.faces.pixelAt(cardkit::cellX(r, g.width) + x,
                                                       cardkit::cellY(s, g.height) + y);
                            for (int v : {redOf(c), greenOf(c), blueOf(c)})
                                strip.push_back(static_cast<char>(v));
                        }
                    strips.insert(strip);
                }
            EXPECT_EQ(52u, strips.size()) << "strip " << stripW << " x " << stripH;
        }
    }
}

TEST(ShippedCards, FrameFileHasRowsForStylesZeroToSevenWithTheSixColumns) {
    ParsedFrames f = parseFrames(shippedPath("fr-31-46.frm"));
    ParsedDeck royal = parseDeck(shippedPath("royal.crp"));
    auto sizes = styleSizes(royal.records);
    int largest = 0;
    for (auto [w, h] : sizes) largest = std::max({largest, w + 4, h + 4});
    EXPECT_GE(f.pitch, largest + 1);
    EXPECT_GE(f.image.width, 6 * f.pitch + 1);
    EXPECT_GE(f.image.height, 8 * f.pitch + 1);
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE("style " + std::to_string(row));
        auto [w, h] = sizes[static_cast<size_t>(row)];
        auto cell = [&](int column, int x, int y) {
            return f.image.pixelAt(column * f.pitch + 1 + x, row * f.pitch + 1 + y);
        };
        // Masks hold only black and white; the card's shape ends inside its cell, the foundation's
        // inside its 4-pixel larger cell.
        for (int column : {1, 3, 5}) {
            int cw = column == 5 ? w + 4 : w, ch = column == 5 ? h + 4 : h;
            int minX = cw, minY = ch, maxX = -1, maxY = -1;
            for (int y = 0; y < f.pitch - 1; ++y)
                for (int x = 0; x < f.pitch - 1; ++x) {
                    Colour c = cell(column, x, y);
                    ASSERT_TRUE(isBlack(c) || isWhite(c)) << "column " << column << " at " << x << ", " << y;
                    if (isBlack(c)) {
                        minX = std::min(minX, x), maxX = std::max(maxX, x);
                        minY = std::min(minY, y), maxY = std::max(maxY, y);
                    }
                }
            EXPECT_GE(minX, 0);
            EXPECT_LT(maxX, cw) << "column " << column;
            EXPECT_LT(maxY, ch) << "column " << column;
            if (row % 4 >= 2) {  // the upright and crosswise cards fill their cells
                EXPECT_EQ(0, minX);
                EXPECT_EQ(0, minY);
                EXPECT_EQ(cw - 1, maxX) << "column " << column;
                EXPECT_EQ(ch - 1, maxY) << "column " << column;
            }
        }
        // The cut corners are white in the mask; the middle of the card is black.
        EXPECT_TRUE(isWhite(cell(1, 0, 0)));
        EXPECT_TRUE(isWhite(cell(1, w - 1, h - 1)));
        EXPECT_TRUE(isBlack(cell(1, w / 2, h / 2)));
        // The outline closes round the mask: every card pixel beside a cut-off one is on it, and
        // nothing off the card is.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool on = isBlack(cell(1, x, y));
                bool outline = blueOf(cell(0, x, y)) == 0;
                bool edge = on && (x == 0 || y == 0 || x == w - 1 || y == h - 1 || !isBlack(cell(1, x - 1, y)) ||
                                   !isBlack(cell(1, x + 1, y)) || !isBlack(cell(1, x, y - 1)) ||
                                   !isBlack(cell(1, x, y + 1)));
                if (edge) {
                    EXPECT_TRUE(outline) << x << ", " << y;
                }
                if (!on) {
                    EXPECT_FALSE(outline) << x << ", " << y;
                }
            }
        // Pictures are black wherever their mask lets the table through.
        for (int column : {2, 4}) {
            int cw = column == 4 ? w + 4 : w, ch = column == 4 ? h + 4 : h;
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x)
                    if (isWhite(cell(column + 1, x, y))) {
                        EXPECT_TRUE(isBlack(cell(column, x, y))) << column;
                    }
        }
    }
    // Rows 4 to 7 are rows 0 to 3 turned a quarter counter-clockwise, as the game turns the card
    // sheets of styles 1 and 3 into 5 and 7: every column, pixel for pixel.
    for (int k = 0; k < 4; ++k)
        for (int column = 0; column < 6; ++column) {
            auto [w, h] = sizes[static_cast<size_t>(k)];
            if (column >= 4) w += 4, h += 4;
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (!(f.image.pixelAt(column * f.pitch + 1 + x, k * f.pitch + 1 + y) ==
                          f.image.pixelAt(column * f.pitch + 1 + y, (k + 4) * f.pitch + 1 + w - 1 - x)))
                        ++differ;
            EXPECT_EQ(0, differ) << "style " << k + 4 << ", column " << column;
        }
}

// The table ANDs the mask and ORs the picture: faces, previews and backs must be black wherever the
// card mask cuts the corners, or the corners would show light over the table.
TEST(ShippedCards, FacesPreviewsAndBacksAreBlackInTheCutCorners) {
    ParsedFrames f = parseFrames(shippedPath("fr-31-46.frm"));
    auto cutOff = [&](int x, int y) {
        return isWhite(f.image.pixelAt(f.pitch + 1 + x, 3 * f.pitch + 1 + y));
    };
    auto checkCard = [&](const Surface& img, int left, int top, const std::string& what) {
        int bad = 0;
        for (int y = 0; y < 46; ++y)
            for (int x = 0; x < 31; ++x)
                if (cutOff(x, y) && !isBlack(img.pixelAt(left + x, top + y))) ++bad;
        EXPECT_EQ(0, bad) << what;
    };
    for (const std::string& name : shippedDecks()) {
        ParsedDeck d = parseDeck(shippedPath(name));
        checkCard(d.preview, 0, 0, name + " preview");
        for (int s = 0; s < 4; ++s)
            for (int r = 0; r < 13; ++r)
                checkCard(d.faces, cardkit::cellX(r, 31), cardkit::cellY(s, 46), name + " face " + std::to_string(r) + "/" + std::to_string(s));
    }
    Surface backs = mustDecodeImage(mustRead(shippedPath("backs.dat")));
    for (int n = 0; n < 70; ++n) checkCard(backs, 32 * (n % 7), 47 * (n / 7), "back " + std::to_string(n));
}

TEST(ShippedCards, BacksAreSeventyDistinctCardsInTheSevenByTenGrid) {
    Surface backs = mustDecodeImage(mustRead(shippedPath("backs.dat")));
    EXPECT_GE(backs.width, 223);
    EXPECT_GE(backs.height, 469);
    std::set<std::string> seen;
    for (int n = 0; n < 70; ++n) {
        Surface back = cardkit::cropped(backs, 32 * (n % 7), 47 * (n / 7), 31, 46);
        std::string bytes;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < back.height; ++y)
            for (int x = 0; x < back.width; ++x) {
                Colour c = back.pixelAt(x, y);
                for (int v : {redOf(c), greenOf(c), blueOf(c)}) bytes.push_back(static_cast<char>(v));
                colours.insert(c);
            }
        seen.insert(bytes);
        EXPECT_GE(colours.size(), 4u) << "back " << n << " is hardly a pattern";
    }
    EXPECT_EQ(70u, seen.size());
}

}  // namespace
