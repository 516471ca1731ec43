// SPDX-License-Identifier: GPL-3.0-or-later
// Tilted card synthesis: faces turned 45 degrees with bilinear sampling, recorded once and replayed.
#pragma once

#include <cmath>
#include <cstdint>

#include "graphics/surface.h"

struct CardDeck;

// t truncated toward zero, plus 1 when the dropped part is one half or more.
inline int nearest(double t) {
    double whole = std::trunc(t);
    int n = static_cast<int>(whole);
    return (t - whole >= 0.5) ? n + 1 : n;
}

enum class SampleMode { Record, Replay };

// One recorded sample: the four source pixels, the weights in 1/1024 and the canvas pixel written.
struct Sample {
    std::int32_t x0, x1, outX, wx, wy, y0, y1, outY;
};

// One channel of a sample: the bilinear blend with weights in 1/1024 (>> on a negative value rounds
// down), clamped to a byte.
inline std::uint8_t blendChannel(int tl, int tr, int bl, int br, int wx, int wy) {
    int top = tl + (((tr - tl) * wx) >> 10);
    int bottom = bl + (((br - bl) * wx) >> 10);
    int v = top + (((bottom - top) * wy) >> 10);
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Calls visit(sample) for every canvas pixel the sourceW x sourceH source covers when centred in the
// canvas and turned by degrees about (centreX, centreY), row by row. drawRotated blends these; the
// card tools read the turned card's shape from the very same samples.
template <class Visit>
void forEachTurnSample(int sourceW, int sourceH, int canvasW, int canvasH, int centreX, int centreY,
                       double degrees, Visit&& visit) {
    const double toRadians = -3.14159265358979323846 / 180.0;
    double theta = degrees * toRadians;
    double sn = std::sin(theta), cs = std::cos(theta);
    int mx = (canvasW - sourceW) / 2;
    int my = (canvasH - sourceH) / 2;
    for (int y = 0; y < canvasH; ++y) {
        for (int x = 0; x < canvasW; ++x) {
            double X = 2.0 * (x - centreX) + 1.0;
            double Y = 2.0 * (y - centreY) + 1.0;
            double u = (X * cs - Y * sn - 1.0) * 0.5 + centreX - mx;
            double v = (X * sn + Y * cs - 1.0) * 0.5 + centreY - my;
            int x0 = nearest(u), y0 = nearest(v);
            if (x0 < 0 || x0 >= sourceW || y0 < 0 || y0 >= sourceH) continue;
            Sample s;
            s.x0 = x0;
            s.y0 = y0;
            s.x1 = x0 + 1 < sourceW ? x0 + 1 : sourceW - 1;
            s.y1 = y0 + 1 < sourceH ? y0 + 1 : sourceH - 1;
            s.wx = nearest(1024.0 * u) - 1024 * x0;
            s.wy = nearest(1024.0 * v) - 1024 * y0;
            s.outX = x;
            s.outY = y;
            visit(s);
        }
    }
}

// Whether the point (x, y) lies on a w x h card whose corners are rounded at radius r, taken in by
// `inset` on every side: the card shape of the art painted at larger sizes, in any units.
inline bool onRoundedCard(double x, double y, double w, double h, double r, double inset) {
    if (x < inset || y < inset || x > w - inset || y > h - inset) return false;
    const double rr = r - inset;
    if (rr <= 0) return true;
    const double dx = std::fmax(0.0, std::fmax(r - x, x - (w - r))), dy = std::fmax(0.0, std::fmax(r - y, y - (h - r)));
    return dx * dx + dy * dy <= rr * rr;
}
// The corner radius of the card art painted at larger sizes, in card pixels.
constexpr double ArtCornerRadius = 2.5;

// Where a point of the canvas (continuous, pixel x covering [x, x + 1)) falls on the sourceW x
// sourceH source that forEachTurnSample turns by degrees about (centreX, centreY): the same turn, for
// a point rather than a pixel.
inline void turnedSourcePoint(double x, double y, int sourceW, int sourceH, int canvasW, int canvasH, int centreX,
                              int centreY, double degrees, double& u, double& v) {
    const double theta = degrees * (-3.14159265358979323846 / 180.0);
    const double sn = std::sin(theta), cs = std::cos(theta);
    const double dx = x - centreX, dy = y - centreY;
    u = dx * cs - dy * sn + centreX - (canvasW - sourceW) / 2;
    v = dx * sn + dy * cs + centreY - (canvasH - sourceH) / 2;
}

// Room for one sample per pixel of the 100 x 100 canvas. Allocated only while a tilted sheet is built.
struct SampleCache {
    static constexpr int Capacity = 10000;
    Sample* samples = nullptr;
    int count = 0;
    // The sizes the samples were recorded for: a replay with the same sizes needs no bounds checks.
    int sourceW = 0, sourceH = 0, canvasW = 0, canvasH = 0;
    bool allocate();
    void release();
};
extern SampleCache sampleCache;

// Draws the source centred in the canvas, turned by degrees about (centreX, centreY). Record computes
// every canvas pixel and records its samples; Replay recomputes only the recorded samples from the
// current source (same sizes as when recorded). Pixels no sample covers are left as they were.
void drawRotated(const Surface& source, Surface& canvas, int centreX, int centreY, double degrees,
                 SampleMode mode);

// Builds deck.cardSheets[k] from deck.cardSheets[3], every face tilted by degrees, cut out at style k's
// size and stamped with style k's card mask and outline from the frame image (turned a half turn when
// viewMode is 1, the faces not yet: the cells are read accordingly). The sample cache must be allocated.
void buildTiltedSheet(CardDeck& deck, int k, double degrees);
