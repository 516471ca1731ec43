// SPDX-License-Identifier: GPL-3.0-or-later
// The table's two bitmaps: the rank tokens of empty foundations (108) and the stock's redeal arrows (109).
#include <cstring>

#include "art.h"

namespace art {
namespace {

constexpr int Token = 23, TokenPitch = 24;
constexpr int ArrowW = 23, ArrowH = 21;  // as stored; drawn 21 wide and 23 high as the player sees it

// A 5 x 7 pixel font for the rank labels ('1' is 3 wide).
struct Glyph {
    char c;
    const char* rows[7];
};
const Glyph glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
};

const Glyph* glyphOf(char c) {
    for (const Glyph& g : glyphs)
        if (g.c == c) return &g;
    return nullptr;
}
int widthOf(const Glyph& g) {
    return static_cast<int>(std::strlen(g.rows[0]));
}

// The label drawn twice its size, centred on (cx, cy), all of it `scale` times larger.
void label(Canvas& canvas, const char* text, int cx, int cy, Colour ink, int scale) {
    int width = -1;
    for (const char* p = text; *p; ++p) width += widthOf(*glyphOf(*p)) + 1;
    int x = cx - width;  // scale 2: half the doubled width
    const int y = cy - 7;
    const int b = 2 * scale;  // a glyph pixel's block
    for (const char* p = text; *p; ++p) {
        const Glyph& g = *glyphOf(*p);
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < widthOf(g); ++i)
                if (g.rows[j][i] == '#')
                    canvas.fillRect((x + 2 * i) * scale, (y + 2 * j) * scale, (x + 2 * i) * scale + b - 1,
                                    (y + 2 * j) * scale + b - 1, ink);
        x += 2 * (widthOf(g) + 1);
    }
}

const Colour TokenFace = rgb(236, 236, 222);
const Colour TokenRim = rgb(90, 90, 90);

// One token as the player sees it: a pale disc with a rim, the rank in the emblem colour; black
// around it, so that it ORs cleanly into the hole its mask cuts.
Canvas token(const char* text, Colour ink, int scale) {
    const double f = scale;
    Canvas c(Token * scale, Token * scale, Black);
    c.disc(11.5 * f, 11.5 * f, 11.3 * f, TokenRim);
    c.disc(11.5 * f, 11.5 * f, 10.2 * f, TokenFace);
    if (text) label(c, text, 12, 12, ink, scale);
    return c;
}

Canvas tokenMask(int scale) {
    const double f = scale;
    Canvas c(Token * scale, Token * scale, White);
    c.disc(11.5 * f, 11.5 * f, 11.3 * f, Black);
    return c;
}

// The redeal arrow: three quarters of a ring ending in a head, in its colour with a dark edge.
Canvas arrow(Colour colour, Colour edge, int scale) {
    const double f = scale;
    Canvas c(ArrowH * scale, ArrowW * scale, Black);  // 21 wide, 23 high as seen
    const double cx = 10.5 * f, cy = 11.5 * f;
    c.ring(cx, cy, 4.6 * f, 8.0 * f, 75, 358, colour);
    // The head at the ring's open end (angle 0, on the right), pointing down: clockwise.
    c.polygon({{cx + 10.8 * f, cy - 1.0 * f}, {cx + 1.8 * f, cy - 1.0 * f}, {cx + 6.3 * f, cy + 6.0 * f}}, colour);
    c.outline(Black, edge);
    return c;
}

Canvas maskOf(const Canvas& picture) {
    Canvas m(picture.width, picture.height, White);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.pixelAt(x, y) != Black) m.setPixel(x, y, Black);
    return m;
}

}  // namespace

Canvas rankTokens(int scale) {
    static const char* const names[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const Colour inks[3] = {rgb(128, 128, 128), Black, rgb(200, 0, 0)};
    const int f = scale;
    Canvas image((3 * TokenPitch + 1) * f, (313 + Token + 1) * f, Black);
    // Row 0: the blank token (also what rank 13 finds in the first and last column) and the mask.
    image.paste(storeTurned(token(nullptr, Black, f)), 1 * f, 1 * f);
    image.paste(storeTurned(tokenMask(f)), 25 * f, 1 * f);
    image.paste(storeTurned(token(nullptr, Black, f)), 49 * f, 1 * f);
    for (int k = 0; k < 3; ++k)
        for (int r = 0; r < 13; ++r)
            image.paste(storeTurned(token(names[r], inks[k], f)), (k * TokenPitch + 1) * f, (313 - r * TokenPitch) * f);
    return image;
}

Canvas stockArrows(int scale) {
    const int f = scale;
    Canvas image((ArrowW + 2) * f, (45 + ArrowH + 1) * f, Black);
    const Canvas orange = arrow(rgb(240, 128, 0), rgb(112, 56, 0), f);
    const Canvas blue = arrow(rgb(40, 120, 240), rgb(0, 32, 112), f);
    image.paste(storeTurned(maskOf(orange)), 1 * f, 1 * f);
    image.paste(storeTurned(orange), 1 * f, 23 * f);
    image.paste(storeTurned(blue), 1 * f, 45 * f);
    return image;
}

}  // namespace art
