// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing helpers for the card art: coverage-sampled shapes, the four suit shapes, pixel sprites.
#include "tools/make_cards/art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cards {

namespace {

constexpr int kSub = 5;  // sub-samples per pixel side

struct Vec {
    double x, y;
};

bool inCircle(double u, double v, double cx, double cy, double r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

// Inside a convex polygon given counter-clockwise or clockwise (consistent winding).
bool inConvex(const std::vector<Vec>& poly, double u, double v) {
    int sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec& a = poly[i];
        const Vec& b = poly[(i + 1) % poly.size()];
        double cross = (b.x - a.x) * (v - a.y) - (b.y - a.y) * (u - a.x);
        int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

// The point where the line from p touches the circle (c, r) on the side given by side (+1 / -1).
Vec tangentPoint(Vec p, Vec c, double r, int side) {
    double dx = c.x - p.x, dy = c.y - p.y;
    double d = std::sqrt(dx * dx + dy * dy);
    double base = std::atan2(dy, dx);
    double alpha = std::asin(r / d);
    double len = std::sqrt(d * d - r * r);
    double a = base + side * alpha;
    return Vec{p.x + len * std::cos(a), p.y + len * std::sin(a)};
}

// Two lobes and a point: the heart, also the blade of the spade (turned over).
struct Heart {
    double lobeX, lobeY, lobeR, tipY;
    std::vector<Vec> body;
    Heart(double lx, double ly, double r, double tip) : lobeX(lx), lobeY(ly), lobeR(r), tipY(tip) {
        Vec p{0, tip};
        Vec tr = tangentPoint(p, Vec{lx, ly}, r, +1);
        Vec tl = tangentPoint(p, Vec{-lx, ly}, r, -1);
        body = {p, tr, Vec{lx, ly}, Vec{-lx, ly}, tl};
    }
    bool inside(double u, double v) const {
        return inCircle(u, v, lobeX, lobeY, lobeR) || inCircle(u, v, -lobeX, lobeY, lobeR) || inConvex(body, u, v);
    }
};

const Heart& heartShape() {
    static const Heart h(0.47, -0.42, 0.53, 0.98);
    return h;
}
const Heart& bladeShape() {
    static const Heart h(0.48, -0.40, 0.50, 0.98);
    return h;
}

// A stem that flares from a narrow neck at v = neckY to the base at v = 1.
bool inStem(double u, double v, double neckY, double neckHalf, double baseHalf) {
    if (v < neckY || v > 1.0) return false;
    double t = (v - neckY) / (1.0 - neckY);
    double half = neckHalf + (baseHalf - neckHalf) * t * t;
    return std::abs(u) <= half;
}

}  // namespace

void paintShape(Surface& image, double x0, double y0, double x1, double y1, Colour colour,
                const ShapeTest& inside) {
    int px0 = static_cast<int>(std::floor(x0)), py0 = static_cast<int>(std::floor(y0));
    int px1 = static_cast<int>(std::ceil(x1)), py1 = static_cast<int>(std::ceil(y1));
    for (int py = py0; py < py1; ++py)
        for (int px = px0; px < px1; ++px) {
            int hits = 0;
            for (int j = 0; j < kSub; ++j)
                for (int i = 0; i < kSub; ++i)
                    if (inside(px + (i + 0.5) / kSub, py + (j + 0.5) / kSub)) ++hits;
            cardkit::blend(image, px, py, colour, static_cast<double>(hits) / (kSub * kSub));
        }
}

bool insideSuit(int suit, double u, double v) {
    switch (suit) {
    case 0: {  // diamond, its sides drawn in a little
        double a = std::abs(u) / 0.80, b = std::abs(v);
        return std::pow(a, 0.88) + std::pow(b, 0.88) <= 1.0;
    }
    case 1:
        return heartShape().inside(u / 1.0, v);
    case 2: {
        // Full lobes that just touch, so that even a seven-pixel club keeps its trefoil.
        const double r = 0.42;
        return inCircle(u, v, 0.0, -0.54, r) || inCircle(u, v, -0.54, 0.10, r) || inCircle(u, v, 0.54, 0.10, r) ||
               inCircle(u, v, 0.0, -0.02, 0.26) || inStem(u, v, 0.0, 0.12, 0.40);
    }
    default: {
        // The blade is a heart turned over, set in the upper part; the stem flares below it.
        double bv = -(v + 0.18) / 0.80;
        return bladeShape().inside(u / 0.98, bv) || inStem(u, v, 0.25, 0.08, 0.36);
    }
    }
}

void paintSuit(Surface& image, int suit, double cx, double cy, double halfW, double halfH, Colour colour,
               bool upsideDown) {
    paintShape(image, cx - halfW, cy - halfH, cx + halfW, cy + halfH, colour, [=](double x, double y) {
        double u = (x - cx) / halfW, v = (y - cy) / halfH;
        if (upsideDown) {
            u = -u;
            v = -v;
        }
        return insideSuit(suit, u, v);
    });
}

void drawSprite(Surface& image, const Sprite& sprite, int x, int y,
                const std::function<Colour(char)>& colourOf, bool upsideDown) {
    int w = sprite.width(), h = sprite.height();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            char c = sprite.rows[static_cast<size_t>(j)][static_cast<size_t>(i)];
            if (c == '.' || c == ' ') continue;
            int dx = upsideDown ? w - 1 - i : i, dy = upsideDown ? h - 1 - j : j;
            image.setPixel(x + dx, y + dy, colourOf(c));
        }
}

void drawSpriteAt(Surface& image, const Sprite& sprite, int x, int y, const std::function<Colour(char)>& colourOf,
                  bool upsideDown, int scale) {
    if (scale == 1) return drawSprite(image, sprite, x, y, colourOf, upsideDown);
    // Drawn on a key colour no sprite uses, enlarged, and laid down where it is not the key.
    constexpr Colour Key = rgb(1, 254, 3);
    Surface small = cardkit::filled(sprite.width(), sprite.height(), Key);
    drawSprite(small, sprite, 0, 0, colourOf, upsideDown);
    const Surface big = cardkit::pixelArtEnlarged(small, scale, Key);
    for (int j = 0; j < big.height; ++j)
        for (int i = 0; i < big.width; ++i)
            if (const Colour c = big.pixelAt(i, j); c != Key) image.setPixel(x * scale + i, y * scale + j, c);
}

void drawSprite(Surface& image, const Sprite& sprite, int x, int y, Colour colour, bool upsideDown) {
    drawSprite(image, sprite, x, y, [colour](char) { return colour; }, upsideDown);
}

const Sprite& rankGlyph(int rank) {
    static const std::array<Sprite, 13> glyphs = {{
        {{".###.", "##.##", "##.##", "#####", "##.##", "##.##", "##.##"}},                // A
        {{".###.", "##.##", "...##", "..##.", ".##..", "##...", "#####"}},                // 2
        {{"####.", "...##", "...##", ".###.", "...##", "...##", "####."}},                // 3
        {{"...##", "..###", ".#.##", "#..##", "#####", "...##", "...##"}},                // 4
        {{"#####", "##...", "####.", "...##", "...##", "##.##", ".###."}},                // 5
        {{".###.", "##...", "##...", "####.", "##.##", "##.##", ".###."}},                // 6
        {{"#####", "...##", "..##.", "..##.", ".##..", ".##..", ".##.."}},                // 7
        {{".###.", "##.##", "##.##", ".###.", "##.##", "##.##", ".###."}},                // 8
        {{".###.", "##.##", "##.##", ".####", "...##", "...##", ".###."}},                // 9
        {{"##..##.", ".#.#..#", ".#.#..#", ".#.#..#", ".#.#..#", ".#.#..#", "###.##."}},  // 10
        {{"..###", "...##", "...##", "...##", "##.##", "##.##", ".###."}},                // J
        {{".###.", "##.##", "##.##", "##.##", "##.##", ".###.", "...##"}},                // Q
        {{"##.##", "##.##", "####.", "###..", "####.", "##.##", "##.##"}},                // K
    }};
    return glyphs[static_cast<size_t>(rank)];
}

const Sprite& smallSuit(int suit) {
    static const std::array<Sprite, 4> marks = {{
        {{"...#...", "..###..", "..###..", ".#####.", "..###..", "..###..", "...#..."}},  // diamond
        {{".##.##.", "#######", "#######", ".#####.", "..###..", "...#...", "......."}},  // heart
        {{"..###..", "..###..", "##.#.##", "#######", "##.#.##", "...#...", "..###.."}},  // club
        {{"...#...", "..###..", ".#####.", "#######", "##.#.##", "...#...", "..###.."}},  // spade
    }};
    return marks[static_cast<size_t>(suit)];
}

const Sprite& largeRankGlyph(int rank) {
    static const std::array<Sprite, 13> glyphs = {{
        {{"..##..", ".####.", "##..##", "##..##", "######", "##..##", "##..##", "##..##"}},  // A
        {{".####.", "##..##", "....##", "...##.", "..##..", ".##...", "##....", "######"}},  // 2
        {{"#####.", "....##", "....##", ".####.", "....##", "....##", "....##", "#####."}},  // 3
        {{"...##.", "..###.", ".####.", "##.##.", "######", "...##.", "...##.", "...##."}},  // 4
        {{"######", "##....", "##....", "#####.", "....##", "....##", "##..##", ".####."}},  // 5
        {{".####.", "##....", "##....", "#####.", "##..##", "##..##", "##..##", ".####."}},  // 6
        {{"######", "....##", "...##.", "...##.", "..##..", "..##..", ".##...", ".##..."}},  // 7
        {{".####.", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", ".####."}},  // 8
        {{".####.", "##..##", "##..##", "##..##", ".#####", "....##", "....##", ".####."}},  // 9
        {{".##..###.", "###.##.##", ".##.##.##", ".##.##.##", ".##.##.##", ".##.##.##", ".##.##.##",
          "###..###."}},                                                                       // 10
        {{"..####", "....##", "....##", "....##", "....##", "##..##", "##..##", ".####."}},  // J
        {{".####.", "##..##", "##..##", "##..##", "##..##", "##.###", ".####.", "....##"}},  // Q
        {{"##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##", "##..##"}},  // K
    }};
    return glyphs[static_cast<size_t>(rank)];
}

const Sprite& largeSuit(int suit) {
    static const std::array<Sprite, 4> marks = {{
        {{"...#...", "..###..", ".#####.", "#######", "#######", ".#####.", "..###..", "...#..."}},  // diamond
        {{".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#...", "......."}},  // heart
        {{"..###..", ".#####.", "..###..", "##.#.##", "#######", "##.#.##", "...#...", "..###.."}},  // club
        {{"...#...", "..###..", ".#####.", "#######", "#######", "##.#.##", "...#...", "..###.."}},  // spade
    }};
    return marks[static_cast<size_t>(suit)];
}

const char* rankName(int rank) {
    static const char* names[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return names[rank];
}

}  // namespace cards
