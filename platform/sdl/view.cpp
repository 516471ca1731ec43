// SPDX-License-Identifier: GPL-3.0-or-later
// The device screen placed in the window: turn, whole zoom or smooth fit, and only the changed parts
// drawn.
#include "platform/sdl/view.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace platform::view {
namespace {

int contentWidth(bool portrait) {
    return portrait ? ScreenWidth : ScreenHeight;
}
int contentHeight(bool portrait) {
    return portrait ? ScreenHeight : ScreenWidth;
}

// Floor division for a numerator that may be negative (positive denominator).
int floorDiv(long long n, long long d) {
    return static_cast<int>(n >= 0 ? n / d : -((-n + d - 1) / d));
}

// The picture pixels [p0, p1) along one axis that show content pixels [c0, c1), for a picture of
// `picture` pixels made from `content`; whole zooms are exact, the smooth fit takes one content pixel
// more each side (its blends reach that far).
void pictureSpan(int c0, int c1, int content, int picture, int zoom, int& p0, int& p1) {
    if (zoom > 0) {
        p0 = c0 * zoom;
        p1 = c1 * zoom;
        return;
    }
    p0 = std::max(0, floorDiv(static_cast<long long>(c0 - 1) * picture, content));
    p1 = std::min(picture, floorDiv(static_cast<long long>(c1 + 1) * picture + content - 1, content));
}

// Channels in bytes 0, 1 and 2 whatever their order: one weighted blend for all three.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    if (w == 0) return a;
    if (w == 256) return b;
    std::uint32_t rb = ((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8;
    std::uint32_t g = ((a & 0x00FF00u) * (256 - w) + (b & 0x00FF00u) * w) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

}  // namespace

int wholeZoomFitting(int areaW, int areaH, bool portrait) {
    return std::max(1, std::min(areaW / contentWidth(portrait), areaH / contentHeight(portrait)));
}

Layout place(int windowW, int windowH, bool portrait, bool smooth) {
    Layout l;
    l.portrait = portrait;
    l.contentW = contentWidth(portrait);
    l.contentH = contentHeight(portrait);
    l.windowW = windowW;
    l.windowH = windowH;
    if (smooth && windowW > 0 && windowH > 0) {
        l.zoom = 0;
        if (static_cast<long long>(windowW) * l.contentH <= static_cast<long long>(windowH) * l.contentW) {
            l.width = windowW;
            l.height =
                std::max(1, static_cast<int>((static_cast<long long>(windowW) * l.contentH + l.contentW / 2) /
                                             l.contentW));
        } else {
            l.height = windowH;
            l.width =
                std::max(1, static_cast<int>((static_cast<long long>(windowH) * l.contentW + l.contentH / 2) /
                                             l.contentH));
        }
    } else {
        l.zoom = wholeZoomFitting(windowW, windowH, portrait);
        l.width = l.contentW * l.zoom;
        l.height = l.contentH * l.zoom;
    }
    l.left = (windowW - l.width) / 2;
    l.top = (windowH - l.height) / 2;
    return l;
}

Layout placeSharp(int windowW, int windowH, bool portrait, int k) {
    Layout l;
    l.portrait = portrait;
    l.contentW = contentWidth(portrait);
    l.contentH = contentHeight(portrait);
    l.windowW = windowW;
    l.windowH = windowH;
    l.zoom = 0;
    l.sharp = std::max(k, SharpUnit);
    l.width = sharpFloor(l.contentW, l.sharp);
    l.height = sharpFloor(l.contentH, l.sharp);
    l.left = (windowW - l.width) / 2;
    l.top = (windowH - l.height) / 2;
    return l;
}

int sharpScaleFitting(int areaW, int areaH, bool portrait) {
    const long long kw = static_cast<long long>(std::max(areaW, 0)) * SharpUnit / contentWidth(portrait);
    const long long kh = static_cast<long long>(std::max(areaH, 0)) * SharpUnit / contentHeight(portrait);
    int k = static_cast<int>(std::max<long long>(SharpUnit, std::min(kw, kh)));
    // The picture must fit: the rule floors, so the scale found fits whole.
    while (k > SharpUnit && (sharpFloor(contentWidth(portrait), k) > areaW || sharpFloor(contentHeight(portrait), k) > areaH))
        --k;
    return k;
}

bool toScreen(const Layout& l, int wx, int wy, bool clamp, int& x, int& y) {
    int du = wx - l.left, dv = wy - l.top;
    if (!clamp && (du < 0 || dv < 0 || du >= l.width || dv >= l.height)) return false;
    if (l.sharp > 0) {
        // The sharp screen's device pixel under the window pixel, then the screen pixel that holds it:
        // the drawing's own rule, so that a tap lands where the picture shows it.
        du = std::clamp(du, 0, l.width - 1);
        dv = std::clamp(dv, 0, l.height - 1);
        const int sx = l.portrait ? du : dv, sy = l.portrait ? dv : l.width - 1 - du;
        x = std::clamp(sharpPixelFloor(sx, l.sharp), 0, ScreenWidth - 1);
        y = std::clamp(sharpPixelFloor(sy, l.sharp), 0, ScreenHeight - 1);
        return true;
    }
    // The content pixel under the window pixel's centre (for whole zooms simply du / zoom).
    int u = std::clamp(floorDiv((2LL * du + 1) * l.contentW, 2LL * l.width), 0, l.contentW - 1);
    int v = std::clamp(floorDiv((2LL * dv + 1) * l.contentH, 2LL * l.height), 0, l.contentH - 1);
    // Landscape: screen pixel (x, y) appears at (319 - y, x).
    x = l.portrait ? u : v;
    y = l.portrait ? v : ScreenHeight - 1 - u;
    return true;
}

int Presenter::present(const std::uint8_t* screen, const Layout& requested, const Target& target, Area* areas,
                       const SharpScreen* sharp, std::uint32_t backdrop) {
    // A sharp layout needs the sharp screen at its scale; until the program has drawn one, the screen
    // is shown as it is at the largest whole zoom.
    Layout layout = requested;
    const bool sharpShown = layout.sharp > 0 && sharp && sharp->pixels && sharp->scale == layout.sharp;
    if (layout.sharp > 0 && !sharpShown) layout = place(layout.windowW, layout.windowH, layout.portrait, false);
    bool fresh = whole_ || target.pixels != targetPixels_ || target.width != targetW_ ||
                 target.height != targetH_ || target.pitch != targetPitch_ || target.rShift != rShift_ ||
                 target.gShift != gShift_ || target.bShift != bShift_ || !(layout == layout_) ||
                 backdrop != backdrop_ ||
                 (sharpShown && (sharp->generation != sharp_.generation || sharp->pixels != sharp_.pixels));
    if (sharpShown) sharp_ = *sharp;
    if (fresh) {
        backdrop_ = backdrop;
        layout_ = layout;
        targetPixels_ = target.pixels;
        targetW_ = target.width;
        targetH_ = target.height;
        targetPitch_ = target.pitch;
        rShift_ = target.rShift;
        gShift_ = target.gShift;
        bShift_ = target.bShift;
        whole_ = false;
        if (layout_.zoom == 0) prepareSmooth();
        fillBars(target);
        std::memcpy(shown_, screen, sizeof shown_);
        Band content{0, 0, layout_.contentW, layout_.contentH};
        if (layout_.sharp > 0)
            drawSharp(Band{0, 0, ScreenWidth, ScreenHeight}, target);
        else if (layout_.zoom > 0)
            drawWhole(content, target);
        else
            drawSmooth(content, target);
        areas[0] = Area{0, 0, target.width, target.height};
        return target.width > 0 && target.height > 0 ? 1 : 0;
    }
    Band bands[MaxShown];
    int n = 0, out = 0;
    if (layout_.sharp > 0) {
        // Drawn sharp, every write to the sharp screen is marked: the marks are what changed, and the
        // screen's own pixels need no compare (the copy of them is made again with the next new layout).
        for (int i = 0; i < sharp->markCount && i < SharpMarks; ++i) {
            const SharpMark& m = sharp->marks[i];
            bands[n++] = Band{m.left, m.top, m.right, m.bottom};
        }
        for (int i = 0; i < n; ++i) {
            Area a = drawSharp(bands[i], target);
            if (a.w > 0 && a.h > 0) areas[out++] = a;
        }
        return out;
    }
    n = changedBands(screen, bands);
    for (int i = 0; i < n; ++i) {
        const Band& b = bands[i];
        for (int y = b.top; y < b.bottom; ++y)
            std::memcpy(shown_ + y * ScreenStride + 3 * b.left, screen + y * ScreenStride + 3 * b.left,
                        static_cast<std::size_t>(3 * (b.right - b.left)));
        Band content =
            layout_.portrait ? b : Band{ScreenHeight - b.bottom, b.left, ScreenHeight - b.top, b.right};
        if (layout_.zoom > 0)
            drawWhole(content, target);
        else
            drawSmooth(content, target);
        Area a = toWindow(content);
        if (a.w > 0 && a.h > 0) areas[out++] = a;
    }
    return out;
}

// Bands of consecutive changed rows, each with the columns that changed in any of its rows; past the
// last band the rest is merged into it.
int Presenter::changedBands(const std::uint8_t* screen, Band* bands) {
    int n = 0;
    bool open = false;
    for (int y = 0; y < ScreenHeight; ++y) {
        const std::uint8_t* now = screen + y * ScreenStride;
        const std::uint8_t* was = shown_ + y * ScreenStride;
        if (std::memcmp(now, was, ScreenStride) == 0) {
            open = false;
            continue;
        }
        int first = 0, last = ScreenStride - 1;
        while (now[first] == was[first]) ++first;
        while (now[last] == was[last]) --last;
        int left = first / 3, right = last / 3 + 1;
        if (open || n == MaxAreas) {
            Band& b = bands[n - 1];
            b.left = std::min(b.left, left);
            b.right = std::max(b.right, right);
            b.bottom = y + 1;
        } else {
            bands[n++] = Band{left, y, right, y + 1};
        }
        open = true;
    }
    return n;
}

// Whole zoom: each content row widened once into the window, then copied whole to the rows below it.
void Presenter::drawWhole(const Band& c, const Target& t) {
    const int k = layout_.zoom;
    const int x0 = std::max(0, layout_.left + c.left * k), x1 = std::min(t.width, layout_.left + c.right * k);
    if (x0 >= x1) return;
    for (int v = c.top; v < c.bottom; ++v) {
        int y0 = std::max(0, layout_.top + v * k), y1 = std::min(t.height, layout_.top + (v + 1) * k);
        if (y0 >= y1) continue;
        auto* row = reinterpret_cast<std::uint32_t*>(t.pixels + static_cast<std::ptrdiff_t>(y0) * t.pitch);
        int x = x0, u = (x0 - layout_.left) / k, r = (x0 - layout_.left) % k;
        while (x < x1) {
            std::uint32_t p = contentPixel(u, v);
            for (; r < k && x < x1; ++r) row[x++] = p;
            r = 0;
            ++u;
        }
        for (int y = y0 + 1; y < y1; ++y)
            std::memcpy(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + 4 * x0, row + x0,
                        static_cast<std::size_t>(4 * (x1 - x0)));
    }
}

// Sharp: the device pixels that show the band's screen pixels, by the drawing's rule, copied turned
// in tiles (a turned copy reads the sharp screen down its columns).
Area Presenter::drawSharp(const Band& b, const Target& t) {
    const int k = layout_.sharp;
    const int x0 = std::min(sharpFloor(b.left, k), sharp_.width), x1 = std::min(sharpFloor(b.right, k), sharp_.width);
    const int y0 = std::min(sharpFloor(b.top, k), sharp_.height), y1 = std::min(sharpFloor(b.bottom, k), sharp_.height);
    // Window place of sharp pixel (x, y): portrait (left + x, top + y); landscape (left + H - 1 - y, top + x).
    const int H = sharp_.height;
    Area a = layout_.portrait ? Area{layout_.left + x0, layout_.top + y0, x1 - x0, y1 - y0}
                              : Area{layout_.left + H - y1, layout_.top + x0, y1 - y0, x1 - x0};
    const int ax0 = std::max(a.x, 0), ay0 = std::max(a.y, 0);
    const int ax1 = std::min(a.x + a.w, t.width), ay1 = std::min(a.y + a.h, t.height);
    if (ax0 >= ax1 || ay0 >= ay1) return Area{};
    if (layout_.portrait) {
        for (int wy = ay0; wy < ay1; ++wy) {
            const std::uint8_t* p = sharp_.pixels + static_cast<std::ptrdiff_t>(wy - layout_.top) * sharp_.stride +
                                    3 * (ax0 - layout_.left);
            auto* row = reinterpret_cast<std::uint32_t*>(t.pixels + static_cast<std::ptrdiff_t>(wy) * t.pitch);
            for (int wx = ax0; wx < ax1; ++wx, p += 3) row[wx] = targetPixel(p);
        }
    } else {
        constexpr int Tile = 32;
        // Held in locals: the stores to the window could otherwise alias them, reloaded at every pixel.
        const std::ptrdiff_t stride = sharp_.stride;
        const std::uint8_t* const pixels = sharp_.pixels;
        // The usual window format (blue in the low byte) in a loop of its own, the shifts constant.
        const bool usual = rShift_ == 16 && gShift_ == 8 && bShift_ == 0 && std::endian::native == std::endian::little;
        for (int ty = ay0; ty < ay1; ty += Tile)
            for (int tx = ax0; tx < ax1; tx += Tile) {
                const int ey = std::min(ty + Tile, ay1), ex = std::min(tx + Tile, ax1);
                for (int wy = ty; wy < ey; ++wy) {
                    const int sx = wy - layout_.top;
                    auto* row = reinterpret_cast<std::uint32_t*>(t.pixels + static_cast<std::ptrdiff_t>(wy) * t.pitch);
                    const std::uint8_t* p = pixels + (H - 1 - (tx - layout_.left)) * stride + 3 * sx;
                    // One four-byte load a pixel; the sharp screen's last column reads its three bytes
                    // alone (its last pixel ends the buffer).
                    if (usual && sx + 1 < sharp_.width)
                        for (int wx = tx; wx < ex; ++wx, p -= stride) {
                            std::uint32_t v;
                            std::memcpy(&v, p, 4);
                            row[wx] = v & 0xFFFFFFu;
                        }
                    else
                        for (int wx = tx; wx < ex; ++wx, p -= stride) row[wx] = targetPixel(p);
                }
            }
    }
    return Area{ax0, ay0, ax1 - ax0, ay1 - ay0};
}

// The smooth fit's taps: crisp inside each content pixel, blended over one picture pixel at the edges
// between them (a plain bilinear filter at this enlargement would blur every card's text).
void Presenter::prepareSmooth() {
    auto taps = [](int content, int picture, std::vector<Tap>& out) {
        out.assign(static_cast<std::size_t>(picture), Tap{0, 0, 0});
        double ratio = static_cast<double>(picture) / content;
        for (int p = 0; p < picture; ++p) {
            double s = (p + 0.5) * content / picture - 0.5;
            double i = std::floor(s);
            double t = std::clamp((s - i - 0.5) * ratio + 0.5, 0.0, 1.0);
            int first = std::clamp(static_cast<int>(i), 0, content - 1);
            int second = std::clamp(static_cast<int>(i) + 1, 0, content - 1);
            int weight = static_cast<int>(std::lround(t * 256));
            if (first == second) weight = 0;
            out[static_cast<std::size_t>(p)] = Tap{first, second, weight};
        }
    };
    taps(layout_.contentW, layout_.width, columns_);
    taps(layout_.contentH, layout_.height, rows_);
}

void Presenter::drawSmooth(const Band& c, const Target& t) {
    int p0, p1, q0, q1;
    pictureSpan(c.left, c.right, layout_.contentW, layout_.width, 0, p0, p1);
    pictureSpan(c.top, c.bottom, layout_.contentH, layout_.height, 0, q0, q1);
    p0 = std::max(p0, -layout_.left);
    p1 = std::min(p1, t.width - layout_.left);
    q0 = std::max(q0, -layout_.top);
    q1 = std::min(q1, t.height - layout_.top);
    if (p0 >= p1) return;
    const Tap* prev = nullptr;
    for (int q = q0; q < q1; ++q) {
        const Tap& ty = rows_[static_cast<std::size_t>(q)];
        std::uint8_t* line = t.pixels + static_cast<std::ptrdiff_t>(layout_.top + q) * t.pitch;
        auto* row = reinterpret_cast<std::uint32_t*>(line) + layout_.left;
        if (prev && prev->first == ty.first && prev->second == ty.second && prev->weight == ty.weight) {
            // The same taps as the row above: a whole-row copy.
            std::memcpy(row + p0, reinterpret_cast<const std::uint8_t*>(row + p0) - t.pitch,
                        static_cast<std::size_t>(4 * (p1 - p0)));
            continue;
        }
        const auto wy = static_cast<std::uint32_t>(ty.weight);
        for (int p = p0; p < p1; ++p) {
            const Tap& tx = columns_[static_cast<std::size_t>(p)];
            const auto wx = static_cast<std::uint32_t>(tx.weight);
            std::uint32_t top = mix(contentPixel(tx.first, ty.first), contentPixel(tx.second, ty.first), wx);
            row[p] =
                wy == 0
                    ? top
                    : mix(top, mix(contentPixel(tx.first, ty.second), contentPixel(tx.second, ty.second), wx),
                          wy);
        }
        prev = &ty;
    }
}

void Presenter::fillBars(const Target& t) {
    const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(backdrop_ >> 16), static_cast<std::uint8_t>(backdrop_ >> 8),
                                 static_cast<std::uint8_t>(backdrop_)};
    const std::uint32_t colour = targetPixel(bgr);
    auto fill = [&](int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, t.width);
        y1 = std::min(y1, t.height);
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch);
            std::fill(row + x0, row + std::max(x0, x1), colour);
        }
    };
    const int l = layout_.left, tp = layout_.top, r = l + layout_.width, b = tp + layout_.height;
    fill(0, 0, t.width, tp);
    fill(0, b, t.width, t.height);
    fill(0, tp, l, b);
    fill(r, tp, t.width, b);
}

Area Presenter::toWindow(const Band& c) const {
    int p0, p1, q0, q1;
    pictureSpan(c.left, c.right, layout_.contentW, layout_.width, layout_.zoom, p0, p1);
    pictureSpan(c.top, c.bottom, layout_.contentH, layout_.height, layout_.zoom, q0, q1);
    int x0 = std::max(0, layout_.left + p0), x1 = std::min(targetW_, layout_.left + p1);
    int y0 = std::max(0, layout_.top + q0), y1 = std::min(targetH_, layout_.top + q1);
    return Area{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace platform::view
