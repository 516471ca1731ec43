// SPDX-License-Identifier: GPL-3.0-or-later
// The 70 card backs of "backs.dat": ten patterns by seven colourings, 7 x 10 cells of 32 x 47.
#include "tools/make_cards/backs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/cardkit/card_shape.h"

namespace cards {

using cardkit::mix;

namespace {

constexpr int kW = 31, kH = 46;
constexpr double kPi = 3.14159265358979323846;

struct Colouring {
    Colour dark, mid, light, accent;
};

constexpr std::array<Colouring, kBackColumns> kColourings = {{
    {rgb(110, 8, 22), rgb(186, 28, 40), rgb(246, 206, 200), rgb(236, 192, 84)},   // crimson
    {rgb(14, 30, 100), rgb(38, 82, 186), rgb(204, 220, 248), rgb(240, 204, 96)},  // royal blue
    {rgb(8, 66, 34), rgb(34, 136, 66), rgb(206, 236, 200), rgb(236, 206, 96)},    // forest
    {rgb(58, 18, 90), rgb(120, 62, 170), rgb(228, 210, 244), rgb(244, 200, 96)},  // violet
    {rgb(0, 74, 84), rgb(14, 146, 156), rgb(196, 238, 236), rgb(250, 140, 84)},   // teal
    {rgb(104, 48, 8), rgb(198, 110, 28), rgb(252, 228, 182), rgb(255, 250, 236)},  // amber
    {rgb(28, 28, 34), rgb(86, 88, 100), rgb(214, 216, 222), rgb(204, 44, 44)},    // charcoal
}};

double frac(double t) { return t - std::floor(t); }
// The pattern's colour at (x, y), measured from the middle of the card.
Colour pattern(int family, const Colouring& c, double x, double y) {
    double ax = std::abs(x), ay = std::abs(y);
    switch (family) {
    case 0: {  // harlequin: tall diamonds in two shades, a light dot in every dark one
        double u = x / 9.0 + y / 13.0, v = x / 9.0 - y / 13.0;
        bool dark = (static_cast<long>(std::floor(u) + std::floor(v)) & 1) != 0;
        double cu = std::floor(u) + 0.5, cv = std::floor(v) + 0.5;  // the diamond's middle
        double dx = x - 4.5 * (cu + cv), dy = y - 6.5 * (cu - cv);
        if (dark && dx * dx + dy * dy < 2.0) return c.accent;
        return dark ? c.dark : c.mid;
    }
    case 1: {  // tartan
        auto band = [](double t) {
            double f = frac((t + 0.0) / 12.0) * 12.0;
            return f < 4.0 ? 2 : (f < 5.0 ? 3 : (f >= 8.0 && f < 9.0 ? 1 : 0));
        };
        int bx = band(x + 2.0), by = band(y + 2.0);
        if (bx == 3 || by == 3) return (bx == 3 && by == 3) ? c.accent : mix(c.accent, c.mid, 0.35);
        if (bx == 1 || by == 1) return c.light;
        int heavy = (bx == 2) + (by == 2);
        return heavy == 2 ? c.dark : heavy == 1 ? mix(c.dark, c.mid, 0.5) : c.mid;
    }
    case 2: {  // polka dots, offset rows
        double py = 5.0, px = 6.0;
        double row = std::floor(y / py + 0.5);
        double sx = x + (static_cast<long>(row) & 1 ? px / 2 : 0);
        double dx = sx - std::floor(sx / px + 0.5) * px, dy = y - row * py;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d < 1.5) return c.light;
        if (d < 2.1) return c.accent;
        return c.mid;
    }
    case 3: {  // chevrons pointing up from the middle line
        double t = (ay + std::abs(frac(x / 8.0) * 8.0 - 4.0)) / 3.0;
        int band = static_cast<int>(std::floor(t)) % 3;
        return band == 0 ? c.dark : band == 1 ? c.mid : c.light;
    }
    case 4: {  // nested frames round a star
        double r = std::sqrt(x * x + y * y), th = std::atan2(y, x);
        double star = 5.0 + 2.6 * std::cos(5 * (th + kPi / 2));
        if (r < star) return r < 2.0 ? c.light : c.accent;
        if (r < star + 1.0) return c.dark;
        double d = std::min(13.5 - ax, 21.0 - ay);
        int ring = static_cast<int>(std::floor(d / 2.0));
        if (ring <= 0) return c.dark;
        return (ring & 1) ? c.light : c.mid;
    }
    case 5: {  // rosette: petals round the middle, rings of beads, darkening toward the corners
        double r = std::sqrt(x * x + y * y), th = std::atan2(y, x);
        double petal = 7.5 + 2.5 * std::cos(8 * th);
        if (r < 2.2) return c.accent;
        if (r < petal - 0.9) return r < 3.2 ? c.dark : c.light;
        if (r < petal) return c.dark;
        for (auto [ring, beads] : {std::pair{13.5, 16.0}, std::pair{19.5, 24.0}}) {
            double a = frac(th * beads / (2 * kPi) + 0.5) - 0.5;
            double along = a * 2 * kPi * ring / beads, across = r - ring;
            if (along * along + across * across < 2.0) return c.light;
        }
        return mix(c.mid, c.dark, std::min(1.0, std::max(0.0, (r - 9.0) / 22.0)));
    }
    case 6: {  // fish scales
        double py = 4.0, px = 6.0;
        double row = std::floor(y / py);
        double sx = x + (static_cast<long>(row) & 1 ? px / 2 : 0);
        double cx = std::floor(sx / px) * px + px / 2, cy = row * py;
        double dx = sx - cx, dy = y - cy;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d > 3.2) {  // belongs to the scale of the row above, shifted
            return c.dark;
        }
        return d > 2.4 ? c.light : mix(c.mid, c.dark, d / 3.2 * 0.6);
    }
    case 7: {  // woven basket
        double cell = 6.0;
        int ix = static_cast<int>(std::floor(x / cell)), iy = static_cast<int>(std::floor(y / cell));
        double fx = frac(x / cell) * cell, fy = frac(y / cell) * cell;
        bool across = ((ix + iy) & 1) == 0;
        double f = across ? fy : fx;
        if (f < 0.7 || f > cell - 0.7) return c.dark;
        double along = across ? fx : fy;
        double shadeEnd = std::min(along, cell - along);
        return shadeEnd < 0.8 ? mix(c.mid, c.dark, 0.5) : (std::abs(f - cell / 2) < 1.0 ? c.light : c.mid);
    }
    case 8: {  // sunburst
        double r = std::sqrt(x * x + y * y), th = std::atan2(y, x);
        if (r < 3.2) return c.accent;
        if (r < 4.2) return c.dark;
        bool ray = frac(th * 20.0 / (2 * kPi)) < 0.5;
        Colour base = ray ? c.mid : c.dark;
        return mix(base, c.light, std::max(0.0, 0.45 - r / 40.0));
    }
    default: {  // interlaced rings
        double s = 9.0, R = 9.0 / std::sqrt(2.0);
        double gx = std::floor(x / s + 0.5) * s, gy = std::floor(y / s + 0.5) * s;
        double best = 1e9;
        int inside = 0;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                double dx = x - (gx + i * s), dy = y - (gy + j * s);
                double d = std::sqrt(dx * dx + dy * dy);
                best = std::min(best, std::abs(d - R));
                if (d < R) ++inside;
            }
        if (best < 0.6) return c.dark;
        return inside >= 2 ? c.light : c.mid;
    }
    }
}

}  // namespace

Surface drawBack(int n, int scale) {
    int family = n / kBackColumns;
    const Colouring& c = kColourings[static_cast<size_t>(n % kBackColumns)];
    const int w = kW * scale, h = kH * scale;
    Surface back = cardkit::filled(w, h, White);
    // The pattern fills the card less a two-pixel white margin, its corners rounded by one pixel.
    const int left = 3, top = 3, right = kW - 3, bottom = kH - 3;
    const double cx = kW / 2.0, cy = kH / 2.0;
    // Painted larger, each pixel is smaller: fewer samples give as smooth a pattern.
    const int sub = scale == 1 ? 4 : 2;
    for (int y = top * scale; y < bottom * scale; ++y)
        for (int x = left * scale; x < right * scale; ++x) {
            // The pattern's corners rounded by a pixel: larger, by a pixel's radius.
            const int hx = x / scale, hy = y / scale;
            const bool corner = scale == 1 ? (hx == left || hx == right - 1) && (hy == top || hy == bottom - 1)
                                           : !onRoundedCard((x + 0.5) / scale - left, (y + 0.5) / scale - top,
                                                            right - left, bottom - top, 1.0, 0.0);
            if (corner) continue;
            double r = 0, g = 0, b = 0;
            for (int j = 0; j < sub; ++j)
                for (int i = 0; i < sub; ++i) {
                    Colour p = pattern(family, c, (x + (i + 0.5) / sub) / scale - cx, (y + (j + 0.5) / sub) / scale - cy);
                    r += redOf(p);
                    g += greenOf(p);
                    b += blueOf(p);
                }
            double k = 1.0 / (sub * sub);
            back.setPixel(x, y,
                          rgb(static_cast<int>(std::lround(r * k)), static_cast<int>(std::lround(g * k)),
                              static_cast<int>(std::lround(b * k))));
        }
    // A thin line of the dark colour round the pattern sets it off from the margin.
    const Colour line = mix(c.dark, White, 0.55);
    const int t = std::max(1, scale / 2);
    for (int x = (left + 1) * scale; x < (right - 1) * scale; ++x)
        for (int i = 0; i < t; ++i) {
            back.setPixel(x, top * scale - 1 - i, line);
            back.setPixel(x, bottom * scale + i, line);
        }
    for (int y = (top + 1) * scale; y < (bottom - 1) * scale; ++y)
        for (int i = 0; i < t; ++i) {
            back.setPixel(left * scale - 1 - i, y, line);
            back.setPixel(right * scale + i, y, line);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (cardkit::onCardBorderAt(x, y, w, h, scale)) back.setPixel(x, y, rgb(24, 24, 30));
    cardkit::blackenCornersAt(back, 0, 0, w, h, scale);
    return back;
}

Surface drawBackSheet(int scale) {
    Surface sheet = cardkit::filled(kBackColumns * kBackCellW * scale, kBackRows * kBackCellH * scale, White);
    for (int n = 0; n < kBackColumns * kBackRows; ++n) {
        Surface back = drawBack(n, scale);
        bitBlt(sheet, (n % kBackColumns) * kBackCellW * scale, (n / kBackColumns) * kBackCellH * scale, back.width,
               back.height, &back, 0, 0, Rop::SrcCopy);
    }
    return sheet;
}

}  // namespace cards
