// SPDX-License-Identifier: GPL-3.0-or-later
// A surface copied whole onto another again, drawn sharp: only the rows changed since are copied, so
// every kind of change in between, on either side, must still reach the copy.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "graphics/screen.h"
#include "graphics/sharp.h"
#include "graphics/surface.h"
#include "platform/platform.h"

namespace {

struct SharpScale {
    explicit SharpScale(int k) { platform::setSharpScale(k); }
    ~SharpScale() { platform::setSharpScale(0); }
};

// The companion of dst at (dx, dy) against src's over w x h handheld pixels, both on whole device pixels.
bool sameSharp(const Surface& dst, int dx, int dy, const Surface& src, int w, int h) {
    const Surface a = sharpdraw::plane(dst), b = sharpdraw::plane(src);
    if (a.empty() || b.empty()) return false;
    const int x0 = dst.sharpCol(dx), y0 = dst.sharpRow(dy), bw = src.sharpCol(w), bh = src.sharpRow(h);
    for (int y = 0; y < bh; ++y)
        if (std::memcmp(a.pixels + (y0 + y) * a.stride + 3 * x0, b.pixels + y * b.stride, 3 * bw) != 0) return false;
    return true;
}

struct Change {
    std::string name;
    std::function<void(Surface& table, Surface& copy, Surface& other)> apply;
};

const Change Changes[] = {
    {"the table filled in a band", [](Surface& t, Surface&, Surface&) { t.fillRect(3, 40, 60, 44, rgb(200, 0, 0)); }},
    {"a pixel of the table", [](Surface& t, Surface&, Surface&) { t.setPixel(70, 99, rgb(1, 2, 3)); }},
    {"the table greyed", [](Surface& t, Surface&, Surface&) { t.greyOut(0, 10, 20, 12); }},
    {"the table turned", [](Surface& t, Surface&, Surface&) { t.rotate(Half); }},
    {"a third surface copied onto the table",
     [](Surface& t, Surface&, Surface& o) { bitBlt(t, 10, 70, 30, 20, &o, 0, 0, Rop::SrcCopy); }},
    {"the copy filled", [](Surface&, Surface& c, Surface&) { c.fillRect(0, 0, 5, 5, rgb(0, 0, 255)); }},
    {"a third surface copied onto the copy",
     [](Surface&, Surface& c, Surface& o) { bitBlt(c, 50, 20, 30, 20, &o, 0, 0, Rop::SrcCopy); }},
    {"a third surface copied onto the copy a half pixel off",
     [](Surface&, Surface& c, Surface& o) { bitBlt(c, 51, 21, 30, 20, &o, 0, 0, Rop::SrcCopy); }},
    {"the copy's companion made again", [](Surface&, Surface& c, Surface&) { c.makeSharp(0, 0); }},
};

TEST(SharpCopy, EveryChangeOnEitherSideReachesTheNextWholeCopy) {
    for (const int k : {3000, 4500}) {
        const SharpScale scale(k);
        for (const Change& change : Changes) {
            Surface table, copy, other;
            table.create(120, 160);
            copy.create(120, 160);
            other.create(30, 20);
            for (Surface* s : {&table, &copy, &other}) s->makeSharp(0, 0);
            table.fill(rgb(0, 128, 0));
            table.fillRect(20, 30, 50, 90, rgb(255, 255, 255));
            other.fill(rgb(9, 99, 199));
            bitBlt(copy, 0, 0, 120, 160, &table, 0, 0, Rop::SrcCopy);
            ASSERT_TRUE(sameSharp(copy, 0, 0, table, 120, 160));
            change.apply(table, copy, other);
            bitBlt(copy, 0, 0, 120, 160, &table, 0, 0, Rop::SrcCopy);
            EXPECT_TRUE(sameSharp(copy, 0, 0, table, 120, 160)) << change.name << " at " << k;
        }
    }
}

TEST(SharpCopy, TheScreenShowsTheTableAgainAfterEveryChange) {
    const SharpScale scale(3000);
    Surface table, other, screen;
    table.create(200, 300);
    other.create(30, 20);
    table.makeSharp(20, 10);
    other.makeSharp(0, 0);
    table.fill(rgb(0, 128, 0));
    other.fill(rgb(250, 250, 0));
    viewScreen(screen);
    const std::function<void()> changes[] = {
        [&] { table.fillRect(0, 50, 199, 52, rgb(1, 1, 1)); },
        [&] { screen.fillRect(0, 0, 239, 319, rgb(255, 0, 0)); },
        [&] { screen.fillRect(40, 100, 60, 101, rgb(0, 0, 0)); },
        // A part of the table shown, then the screen drawn over beside it.
        [&] {
            table.fillRect(5, 5, 40, 40, rgb(2, 2, 2));
            bitBlt(screen, 25, 15, 36, 36, &table, 5, 5, Rop::SrcCopy);
            screen.fillRect(100, 5, 120, 40, rgb(3, 3, 3));
        },
        [&] { bitBlt(screen, 30, 200, 30, 20, &other, 0, 0, Rop::SrcCopy); },
        // A new scale draws the sharp screen anew, black.
        [&] {
            platform::setSharpScale(3000);
            remakeSharpSurfaces();
        },
    };
    bitBlt(screen, 20, 10, 200, 300, &table, 0, 0, Rop::SrcCopy);
    int i = 0;
    for (const auto& change : changes) {
        change();
        bitBlt(screen, 20, 10, 200, 300, &table, 0, 0, Rop::SrcCopy);
        EXPECT_TRUE(sameSharp(screen, 20, 10, table, 200, 300)) << "change " << i;
        ++i;
    }
}

// Every device pixel of a surface's companion set from its place, so that any misplaced read shows.
void pattern(Surface& s, int seed) {
    Surface big = sharpdraw::plane(s);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < 3 * big.width; ++x)
            big.pixels[y * big.stride + x] = static_cast<std::uint8_t>((x * 7 + y * 13 + seed) * 2654435761u >> 24);
}

bool samePlane(const Surface& a, const Surface& b) {
    const Surface p = sharpdraw::plane(a), q = sharpdraw::plane(b);
    if (p.empty() || p.width != q.width || p.height != q.height) return false;
    for (int y = 0; y < p.height; ++y)
        if (std::memcmp(p.pixels + y * p.stride, q.pixels + y * q.stride, 3 * p.width) != 0) return false;
    return true;
}

TEST(SharpCopy, TheMaskAndPictureInOneWalkAreTheTwoCopiesOneAfterTheOther) {
    // A card's cell of a sheet drawn through a mask from another sheet: on whole device pixels and off
    // them, cells at the sheets' edges (their edge pixels repeated), and a destination of another phase.
    struct Case {
        const char* name;
        int phase, x, y, w, h, mx, my, px, py;
    };
    const Case cases[] = {
        {"on the grid", 0, 10, 20, 30, 40, 2, 4, 32, 42},
        {"half a pixel off across", 0, 11, 20, 30, 40, 2, 4, 31, 42},
        {"half a pixel off down", 0, 10, 21, 30, 40, 2, 4, 32, 41},
        {"off both ways, mask and picture differently", 0, 11, 23, 30, 40, 1, 4, 32, 41},
        {"the sheets' far edges", 0, 7, 9, 30, 40, 34, 64, 34, 64},
        {"the sheets' near edges", 0, 0, 0, 30, 40, 0, 0, 0, 0},
        {"a destination of another phase", 5, 13, 17, 30, 40, 3, 3, 33, 43},
        {"a block cut to a sliver", 0, 50, 60, 1, 40, 5, 5, 20, 20},
    };
    for (const int k : {2000, 2500, 3600, 4500}) {
        const SharpScale scale(k);
        for (const Case& c : cases) {
            Surface mask, pic, one, two;
            mask.create(64, 104);
            pic.create(64, 104);
            one.create(100, 120);
            two.create(100, 120);
            mask.makeSharp(0, 0);
            pic.makeSharp(0, 0);
            one.makeSharp(c.phase, c.phase);
            two.makeSharp(c.phase, c.phase);
            pattern(mask, 1);
            pattern(pic, 2);
            pattern(one, 3);
            pattern(two, 3);
            sharpdraw::blitMasked(one, c.x, c.y, c.w, c.h, &mask, c.mx, c.my, &pic, c.px, c.py);
            sharpdraw::blit(two, c.x, c.y, c.w, c.h, &mask, c.mx, c.my, Rop::SrcAnd);
            sharpdraw::blit(two, c.x, c.y, c.w, c.h, &pic, c.px, c.py, Rop::SrcPaint);
            EXPECT_TRUE(samePlane(one, two)) << c.name << " at " << k;
        }
    }
}

}  // namespace
