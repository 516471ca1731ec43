// SPDX-License-Identifier: GPL-3.0-or-later
// The card shape every deck, frame cell and back shares, and the sheets the game builds from a deck.
#include "tools/cardkit/card_shape.h"

#include <algorithm>
#include <cmath>

#include "graphics/deck.h"
#include "tools/cardkit/paint.h"

namespace cardkit {

bool insideCard(int x, int y, int w, int h) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    int row = std::min(y, h - 1 - y);
    int col = std::min(x, w - 1 - x);
    if (row < static_cast<int>(kCornerCut.size()) && col < kCornerCut[static_cast<size_t>(row)]) return false;
    return true;
}

bool onCardBorder(int x, int y, int w, int h) {
    return insideCard(x, y, w, h) && (!insideCard(x - 1, y, w, h) || !insideCard(x + 1, y, w, h) ||
                                      !insideCard(x, y - 1, w, h) || !insideCard(x, y + 1, w, h));
}

namespace {

// Inside the w x h box with corners rounded at radius r, inset by `in` pixels on every side: the
// pixel's middle on the card as the game reads the shape.
bool insideRounded(int x, int y, int w, int h, double r, double in) {
    return onRoundedCard(x + 0.5, y + 0.5, w, h, r, in);
}

double cornerRadius(int scale) {
    return ArtCornerRadius * scale;
}

}  // namespace

bool insideCardAt(int x, int y, int w, int h, int scale) {
    if (scale == 1) return insideCard(x, y, w, h);
    return insideRounded(x, y, w, h, cornerRadius(scale), 0.0);
}

bool onCardBorderAt(int x, int y, int w, int h, int scale) {
    if (scale == 1) return onCardBorder(x, y, w, h);
    return insideCardAt(x, y, w, h, scale) &&
           !insideRounded(x, y, w, h, cornerRadius(scale), std::max(1, scale / 2));
}

bool insideGrownCardAt(int x, int y, int w, int h, int scale, int by) {
    return insideRounded(x, y, w, h, cornerRadius(scale) + by, 0.0);
}

void blackenCorners(Surface& sheet, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (!insideCard(i, j, w, h)) sheet.setPixel(x + i, y + j, Black);
}

void blackenCornersAt(Surface& sheet, int x, int y, int w, int h, int scale) {
    if (scale == 1) return blackenCorners(sheet, x, y, w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (!insideCardAt(i, j, w, h, scale)) sheet.setPixel(x + i, y + j, Black);
}

std::vector<Sample> recordTilt(int srcW, int srcH) {
    std::vector<Sample> samples;
    forEachTurnSample(srcW, srcH, kTiltCanvas, kTiltCanvas, kTiltCanvas / 2, kTiltCanvas / 2, kTiltDegrees,
                      [&samples](const Sample& s) { samples.push_back(s); });
    return samples;
}

void replayTilt(const std::vector<Sample>& samples, const Surface& src, Surface& canvas) {
    for (const Sample& t : samples) {
        Colour a = src.pixelAt(t.x0, t.y0), b = src.pixelAt(t.x1, t.y0), c = src.pixelAt(t.x0, t.y1),
               d = src.pixelAt(t.x1, t.y1);
        auto one = [&t](int (*of)(Colour), Colour p, Colour q, Colour r, Colour u) {
            return blendChannel(of(p), of(q), of(r), of(u), t.wx, t.wy);
        };
        canvas.setPixel(t.outX, t.outY,
                        rgb(one(redOf, a, b, c, d), one(greenOf, a, b, c, d), one(blueOf, a, b, c, d)));
    }
}

GameSheets buildGameSheets(const Surface& faces, const std::array<CardGeometry, 4>& records,
                           const Surface& frameImage, int framePitch) {
    GameSheets out;
    for (size_t k = 0; k < 4; ++k) out.geometry[k] = records[k];
    out.sheets[3] = copied(faces);

    // Style 1: every face turned 45 degrees on the canvas, cut out, then shaped by the frame cells.
    const CardGeometry& g3 = records[3];
    const CardGeometry& g1 = records[1];
    int w = g1.width, h = g1.height;
    int ox = (kTiltCanvas - w) / 2, oy = (kTiltCanvas - h) / 2;
    out.sheets[1] = filled((w + 1) * kRanks, (h + 1) * kSuits, Black);
    std::vector<Sample> samples = recordTilt(g3.width, g3.height);
    int maskX = framePitch + 1, outlineX = 1, rowY = framePitch + 1;
    for (int s = 0; s < kSuits; ++s)
        for (int r = 0; r < kRanks; ++r) {
            Surface source = cropped(faces, cellX(r, g3.width), cellY(s, g3.height), g3.width, g3.height);
            Surface canvas = filled(kTiltCanvas, kTiltCanvas, Black);
            replayTilt(samples, source, canvas);
            int cx = cellX(r, w), cy = cellY(s, h);
            bitBlt(out.sheets[1], cx, cy, w, h, &canvas, ox, oy, Rop::SrcCopy);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (blueOf(frameImage.pixelAt(maskX + x, rowY + y)) != 0 ||
                        blueOf(frameImage.pixelAt(outlineX + x, rowY + y)) == 0)
                        out.sheets[1].setPixel(cx + x, cy + y, Black);
        }

    // Styles 5 and 7: styles 1 and 3 with every card turned a quarter counter-clockwise.
    for (size_t k : {size_t{1}, size_t{3}}) {
        const CardGeometry& g = out.geometry[k];
        CardGeometry t = turnedGeometry(g);
        out.geometry[k + 4] = t;
        Surface sheet = filled((g.height + 1) * kRanks, (g.width + 1) * kSuits, White);
        for (int s = 0; s < kSuits; ++s)
            for (int r = 0; r < kRanks; ++r)
                sheet.copyTurned(out.sheets[k], cellX(r, g.width), cellY(s, g.height), g.width, g.height,
                                 cellX(r, t.width), cellY(s, t.height), CounterClockwise);
        out.sheets[k + 4] = std::move(sheet);
    }
    return out;
}

}  // namespace cardkit
