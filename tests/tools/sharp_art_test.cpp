// SPDX-License-Identifier: GPL-3.0-or-later
// The card art at larger sizes: pixel art enlarged smoothly without new colours, and the card shape
// painted larger keeping the handheld's at scale 1.
#include <gtest/gtest.h>

#include <set>

#include "tools/cardkit/card_shape.h"
#include "tools/cardkit/paint.h"

namespace {

constexpr Colour Ink = rgb(200, 10, 20), Paper = rgb(250, 250, 240);

Surface picture(const char* const* rows, int w, int h) {
    Surface s = cardkit::filled(w, h, Paper);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rows[y][x] == '#') s.setPixel(x, y, Ink);
    return s;
}

TEST(PixelArtEnlarged, SmoothsDiagonalsKeepsBlocksAndMakesNoColour) {
    const char* diagonal[] = {"#.", ".#"};
    const char* lone[] = {"...", ".#.", "..."};
    const char* glyph[] = {".##.", "#..#", "#..#", ".##."};
    struct Case {
        const char* const* rows;
        int side;
    };
    for (int factor : {2, 3, 4, 6})
        for (const Case& c : {Case{diagonal, 2}, Case{lone, 3}, Case{glyph, 4}}) {
            SCOPED_TRACE(factor);
            const Surface small = picture(c.rows, c.side, c.side);
            const Surface big = cardkit::pixelArtEnlarged(small, factor, Paper);
            ASSERT_EQ(big.width, c.side * factor);
            ASSERT_EQ(big.height, c.side * factor);
            std::set<Colour> colours;
            for (int y = 0; y < big.height; ++y)
                for (int x = 0; x < big.width; ++x) colours.insert(big.pixelAt(x, y));
            EXPECT_EQ(colours, (std::set<Colour>{Ink, Paper}));
            // Three times larger, a pixel's middle keeps its colour.
            if (factor != 3) continue;
            for (int y = 0; y < c.side; ++y)
                for (int x = 0; x < c.side; ++x)
                    EXPECT_EQ(big.pixelAt(x * factor + factor / 2, y * factor + factor / 2), small.pixelAt(x, y));
        }
    // The two inked pixels of a diagonal are joined where their blocks meet; a lone pixel stays a square.
    const Surface joined = cardkit::pixelArtEnlarged(picture(diagonal, 2, 2), 2, Paper);
    EXPECT_EQ(joined.pixelAt(2, 1), Ink);
    EXPECT_EQ(joined.pixelAt(1, 2), Ink);
    EXPECT_EQ(joined.pixelAt(3, 0), Paper);
    const Surface square = cardkit::pixelArtEnlarged(picture(lone, 3, 3), 3, Paper);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(square.pixelAt(x, y), x / 3 == 1 && y / 3 == 1 ? Ink : Paper) << x << "," << y;
}

TEST(CardShapeAtAScale, OneIsTheHandheldShapeAndLargerKeepsItsBorderThin) {
    const int w = 31, h = 46;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(cardkit::insideCardAt(x, y, w, h, 1), cardkit::insideCard(x, y, w, h));
            EXPECT_EQ(cardkit::onCardBorderAt(x, y, w, h, 1), cardkit::onCardBorder(x, y, w, h));
        }
    for (int scale : {2, 3, 4, 6}) {
        SCOPED_TRACE(scale);
        const int W = w * scale, H = h * scale, thick = scale / 2 > 1 ? scale / 2 : 1;
        // Along each side's middle the border is scale / 2 pixels thick, then the face.
        for (int d = 0; d < thick + 2; ++d) {
            EXPECT_EQ(cardkit::onCardBorderAt(d, H / 2, W, H, scale), d < thick) << d;
            EXPECT_EQ(cardkit::onCardBorderAt(W / 2, H - 1 - d, W, H, scale), d < thick) << d;
        }
        // The corner is cut as the handheld's is, as far as its own pixels go: the corner pixel is
        // off the card, the middle of each side's first pixel on it.
        EXPECT_FALSE(cardkit::insideCardAt(0, 0, W, H, scale));
        EXPECT_FALSE(cardkit::insideCardAt(W - 1, H - 1, W, H, scale));
        EXPECT_TRUE(cardkit::insideCardAt(W / 2, 0, W, H, scale));
        // The foundation's place grown by two card pixels holds the card.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!cardkit::insideCardAt(x, y, W, H, scale)) continue;
                ASSERT_TRUE(cardkit::insideGrownCardAt(x + 2 * scale, y + 2 * scale, W + 4 * scale, H + 4 * scale,
                                                       scale, 2 * scale));
            }
    }
}

}  // namespace
