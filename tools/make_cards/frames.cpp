// SPDX-License-Identifier: GPL-3.0-or-later
// The frame file for 31 x 46 cards: card outlines, card masks and empty places for styles 0 to 7.
#include "tools/make_cards/frames.h"

#include <algorithm>

#include "tools/cardkit/card_shape.h"
#include "tools/cardkit/paint.h"
#include "tools/cardkit/tilted_shape.h"

namespace cards {

namespace {

// A w x h set of pixels.
struct Shape {
    int w = 0, h = 0;
    std::vector<bool> on;
    std::vector<bool> border;  // more pixels that belong to the outline (empty: none)
    bool eightWay = false;     // a diagonal neighbour off the shape also puts a pixel on the edge
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[static_cast<size_t>(y * w + x)]; }
    // On the shape with a 4-neighbour off it (the cell edge counts as off), or marked as border.
    bool edge(int x, int y) const {
        if (!at(x, y)) return false;
        if (!border.empty() && border[static_cast<size_t>(y * w + x)]) return true;
        if (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1)) return true;
        return eightWay && (!at(x - 1, y - 1) || !at(x + 1, y - 1) || !at(x - 1, y + 1) || !at(x + 1, y + 1));
    }
    // One pixel further in than the edge.
    bool secondRing(int x, int y) const {
        return at(x, y) && !edge(x, y) && (edge(x - 1, y) || edge(x + 1, y) || edge(x, y - 1) || edge(x, y + 1));
    }
};

Shape uprightShape(int w, int h) {
    Shape s{w, h, std::vector<bool>(static_cast<size_t>(w * h)), {}, false};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.on[static_cast<size_t>(y * w + x)] = cardkit::insideCard(x, y, w, h);
    return s;
}

// The 45-degree card: on it where its sample lands on the card. Its outline takes the samples of the
// face's own border and every pixel with any neighbour off the card, so that all four slanted sides
// are drawn equally thick and the blend of border and face never shows as a grey seam.
Shape tiltedCard(int faceW, int faceH, int side) {
    std::vector<std::uint8_t> place = cardkit::tiltedShape(faceW, faceH, side);
    Shape s{side, side, std::vector<bool>(place.size()), std::vector<bool>(place.size()), true};
    for (size_t i = 0; i < place.size(); ++i) {
        s.on[i] = place[i] != cardkit::TiltOff;
        s.border[i] = place[i] == cardkit::TiltBorder;
    }
    return s;
}

// Grown by `by` pixels on every side, with rounded growth (distance within by + a half).
Shape grown(const Shape& src, int by) {
    Shape s{src.w + 2 * by, src.h + 2 * by, std::vector<bool>(static_cast<size_t>((src.w + 2 * by) * (src.h + 2 * by))), {},
            false};
    double limit = (by + 0.5) * (by + 0.5);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            bool hit = false;
            for (int dy = -by; dy <= by && !hit; ++dy)
                for (int dx = -by; dx <= by && !hit; ++dx)
                    if (dx * dx + dy * dy <= limit && src.at(x - by + dx, y - by + dy)) hit = true;
            s.on[static_cast<size_t>(y * s.w + x)] = hit;
        }
    return s;
}

constexpr Colour kPlaceLight = rgb(236, 236, 230);
constexpr Colour kPlaceDark = rgb(60, 60, 64);

// Columns 0..5 of one row: outline, mask, empty place and its mask, foundation place and its mask.
void drawRow(Surface& image, int row, int pitch, const Shape& card) {
    int top = row * pitch + 1;
    auto cellLeft = [pitch](int column) { return column * pitch + 1; };
    for (int y = 0; y < card.h; ++y)
        for (int x = 0; x < card.w; ++x) {
            image.setPixel(cellLeft(0) + x, top + y, card.edge(x, y) ? Black : White);
            image.setPixel(cellLeft(1) + x, top + y, card.at(x, y) ? Black : White);
            bool light = card.edge(x, y), dark = card.secondRing(x, y);
            image.setPixel(cellLeft(2) + x, top + y, light ? kPlaceLight : dark ? kPlaceDark : Black);
            image.setPixel(cellLeft(3) + x, top + y, light || dark ? Black : White);
        }
    Shape slot = grown(card, 2);
    for (int y = 0; y < slot.h; ++y)
        for (int x = 0; x < slot.w; ++x) {
            bool light = slot.edge(x, y), dark = slot.secondRing(x, y);
            image.setPixel(cellLeft(4) + x, top + y, light ? kPlaceLight : dark ? kPlaceDark : Black);
            image.setPixel(cellLeft(5) + x, top + y, light || dark ? Black : White);
        }
}

}  // namespace

Surface drawFrameImage(const std::array<CardGeometry, 4>& records, int& pitch) {
    std::array<Shape, 4> shapes;
    for (size_t k = 0; k < 4; ++k) {
        const CardGeometry& g = records[k];
        // Rows 0 and 1 hold the 45-degree card of the upright faces of record 3.
        if (k < 2) {
            shapes[k] = tiltedCard(records[3].width, records[3].height, g.width);
        } else {
            shapes[k] = uprightShape(g.width, g.height);
        }
    }
    int largest = 0;
    for (const Shape& s : shapes) largest = std::max({largest, s.w, s.h});
    pitch = largest + 4 + 1;  // the foundation cells are 4 larger; one pixel apart
    Surface image = cardkit::filled(6 * pitch + 1, 8 * pitch + 1, White);
    for (int row = 0; row < 4; ++row) drawRow(image, row, pitch, shapes[static_cast<size_t>(row)]);
    // Rows 4 to 7 are rows 0 to 3 with every cell turned a quarter counter-clockwise, by the turn the
    // game makes its sheets of styles 5 and 7 with.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column) {
            const Shape& s = shapes[static_cast<size_t>(row)];
            const int grow = column >= 4 ? 4 : 0, x = column * pitch + 1;
            image.copyTurned(image, x, row * pitch + 1, s.w + grow, s.h + grow, x, (row + 4) * pitch + 1,
                             CounterClockwise);
        }
    return image;
}

Surface drawFrameImageAt(const std::array<CardGeometry, 4>& records, int scale) {
    int pitch = 0;
    Surface small = drawFrameImage(records, pitch);
    if (scale == 1) return small;
    // The 45-degree rows as they are, enlarged; the upright rows painted at the size, each cell at
    // scale times its place.
    Surface image = cardkit::enlarged(small, scale);
    const int t = std::max(1, scale / 2);
    for (int row = 2; row < 4; ++row) {
        const CardGeometry& g = records[static_cast<size_t>(row)];
        const int top = (row * pitch + 1) * scale;
        auto cellLeft = [&](int column) { return (column * pitch + 1) * scale; };
        for (int grow = 0; grow <= 4; grow += 4) {
            const int w = (g.width + grow) * scale, h = (g.height + grow) * scale, by = grow / 2 * scale;
            auto on = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= w || y >= h) return false;
                return grow ? cardkit::insideGrownCardAt(x, y, w, h, scale, by)
                            : cardkit::insideCardAt(x, y, w, h, scale);
            };
            // Pixels from the edge: 1 on it, 2 the next, as far as two rings of t pixels reach.
            auto depth = [&](int x, int y) {
                if (!on(x, y)) return 0;
                for (int d = 1; d <= 2 * t; ++d)
                    for (int k = -d; k <= d; ++k)
                        if (!on(x + k, y - d) || !on(x + k, y + d) || !on(x - d, y + k) || !on(x + d, y + k)) return d;
                return 2 * t + 1;
            };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int d = depth(x, y);
                    const bool edge = d >= 1 && d <= t, dark = d > t && d <= 2 * t;
                    if (!grow) {
                        image.setPixel(cellLeft(0) + x, top + y, edge ? Black : White);
                        image.setPixel(cellLeft(1) + x, top + y, d ? Black : White);
                    }
                    const int pic = grow ? 4 : 2;
                    image.setPixel(cellLeft(pic) + x, top + y, edge ? kPlaceLight : dark ? kPlaceDark : Black);
                    image.setPixel(cellLeft(pic + 1) + x, top + y, edge || dark ? Black : White);
                }
        }
        for (int column = 0; column < 6; ++column) {
            const int grow = column >= 4 ? 4 : 0, x = cellLeft(column);
            image.copyTurned(image, x, top, (g.width + grow) * scale, (g.height + grow) * scale, x,
                             ((row + 4) * pitch + 1) * scale, CounterClockwise);
        }
    }
    return image;
}

FrameRow frameRowAt(const std::array<CardGeometry, 4>& records, int scale, int row) {
    int pitch = 0;
    drawFrameImage(records, pitch);
    // Rows 4..7 hold rows 0..3 turned: their height is the other row's width.
    const CardGeometry& g = records[static_cast<size_t>(row % 4)];
    const int h = row < 4 ? g.height : g.width;
    return {(row * pitch + 1) * scale, (h + 4) * scale};
}

cardkit::FrameFile makeFrames(const std::array<CardGeometry, 4>& records) {
    cardkit::FrameFile frames;
    Surface image = drawFrameImage(records, frames.pitch);
    frames.image = cardkit::encodePng(image);
    return frames;
}

}  // namespace cards
