// SPDX-License-Identifier: GPL-3.0-or-later
// The platform drawing context's copies, fills, rectangles and 3D edges, done on the pixels and clipped.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include <vector>

#include "graphics/sharp.h"
#include "graphics/surface.h"
#include "platform/platform.h"

namespace {

inline std::uint8_t* at(Surface& s, int x, int y) {
    return s.pixels + y * s.stride + 3 * x;
}
inline const std::uint8_t* at(const Surface& s, int x, int y) {
    return s.pixels + y * s.stride + 3 * x;
}

bool readsSource(Rop rop) {
    return rop == Rop::SrcCopy || rop == Rop::SrcAnd || rop == Rop::SrcPaint;
}

// One row of n pixels; back runs from the end for overlapping copies within a row.
void applyRow(std::uint8_t* d, const std::uint8_t* s, int n, Rop rop, bool back) {
    std::size_t bytes = static_cast<std::size_t>(n) * 3;
    switch (rop) {
        case Rop::SrcCopy:
            std::memmove(d, s, bytes);
            return;
        case Rop::Whiteness:
            std::memset(d, 255, bytes);
            return;
        case Rop::Blackness:
            std::memset(d, 0, bytes);
            return;
        case Rop::DstInvert:
            for (std::size_t i = 0; i < bytes; ++i) d[i] = static_cast<std::uint8_t>(~d[i]);
            return;
        case Rop::SrcAnd:
        case Rop::SrcPaint:
            if (!back) {
                // Forward, eight bytes at a time: every source word is read before the words it
                // overlaps are written, as byte by byte.
                const bool andOp = rop == Rop::SrcAnd;
                std::size_t i = 0;
                for (; i + 8 <= bytes; i += 8) {
                    std::uint64_t a, b;
                    std::memcpy(&a, d + i, 8);
                    std::memcpy(&b, s + i, 8);
                    a = andOp ? (a & b) : (a | b);
                    std::memcpy(d + i, &a, 8);
                }
                for (; i < bytes; ++i) d[i] = static_cast<std::uint8_t>(andOp ? (d[i] & s[i]) : (d[i] | s[i]));
                return;
            }
            for (std::size_t k = 0; k < bytes; ++k) {
                std::size_t i = back ? bytes - 1 - k : k;
                d[i] = rop == Rop::SrcAnd ? static_cast<std::uint8_t>(d[i] & s[i])
                                          : static_cast<std::uint8_t>(d[i] | s[i]);
            }
            return;
    }
}

void applyPixel(std::uint8_t* d, const std::uint8_t* s, Rop rop) {
    applyRow(d, s, 1, rop, false);
}

// True when a handheld offset of d pixels is a whole number of device pixels.
bool wholeDevice(long d) {
    return d * platform::sharpScale() % platform::SharpUnit == 0;
}

// The last few plain copies of an own companion onto the sharp screen (a table shown again at each
// repaint), with the source's stamp and the screen's mark count once each was made. A copy of part of
// one of them (a card's box shown during a flight) leaves it standing: what that copy changed is marked.
struct ScreenCopy {
    sharpdraw::Copy copy;
    int phaseX, phaseY, generation;
    std::uint64_t sourceAt = 0, screenAt = 0;
    bool sameKind(const ScreenCopy& o) const {
        return copy.from == o.copy.from && copy.offX == o.copy.offX && copy.offY == o.copy.offY &&
               phaseX == o.phaseX && phaseY == o.phaseY && generation == o.generation;
    }
    bool holds(const ScreenCopy& o) const {
        return sameKind(o) && copy.left <= o.copy.left && copy.top <= o.copy.top && o.copy.right <= copy.right &&
               o.copy.bottom <= copy.bottom;
    }
};
constexpr int ScreenCopies = 4;
ScreenCopy screenCopies[ScreenCopies];
int screenCopyCount = 0, nextScreenCopy = 0;

const ScreenCopy* findScreenCopy(const ScreenCopy& key) {
    for (int i = 0; i < screenCopyCount; ++i)
        if (screenCopies[i].holds(key)) return &screenCopies[i];
    return nullptr;
}

void keepScreenCopy(ScreenCopy key) {
    key.sourceAt = sharpdraw::lastStamp();
    key.screenAt = platform::sharpMarkCount();
    for (int i = 0; i < screenCopyCount; ++i)
        if (key.holds(screenCopies[i])) {
            screenCopies[i] = key;
            return;
        }
    for (int i = 0; i < screenCopyCount; ++i)
        if (screenCopies[i].holds(key)) return;
    if (screenCopyCount < ScreenCopies) {
        screenCopies[screenCopyCount++] = key;
        return;
    }
    screenCopies[nextScreenCopy] = key;
    nextScreenCopy = (nextScreenCopy + 1) % ScreenCopies;
}

// The block copy on dst's companion, for the w x h block at x0, y0 already cut to both surfaces. A
// source with a companion is read there; one without is read a handheld pixel a block.
void sharpBlitCut(Surface& dst, int x0, int y0, int w, int h, const Surface* src, int s0, int t0, Rop rop) {
    // A plain copy onto the sharp screen marks only the rows it changes (a table shown again whole
    // after a move changes a card's worth of it).
    const bool copyToScreen = dst.sharpScreen && rop == Rop::SrcCopy;
    // A plain copy between two own companions stamps the rows it writes itself (see below).
    const bool ownCopy = rop == Rop::SrcCopy && dst.sharp && src && src->sharp && src->sharp != dst.sharp;
    const sharpdraw::Box b = sharpdraw::of(dst, x0, y0, x0 + w, y0 + h, !copyToScreen && !ownCopy);
    if (b.empty()) return;
    if (ownCopy && !(wholeDevice(src->sharpX + s0 - dst.sharpX - x0) && wholeDevice(src->sharpY + t0 - dst.sharpY - y0)))
        sharpdraw::touch(dst, b.top, b.bottom);
    if (copyToScreen) {
        // Marked whole unless the copy below finds the rows it changes.
        bool marked = false;
        const auto markAll = [&] {
            if (!marked) platform::markSharp(dst.sharpX + x0, dst.sharpY + y0, dst.sharpX + x0 + w, dst.sharpY + y0 + h);
            marked = true;
        };
        if (!src->hasSharp() || !wholeDevice(src->sharpX + s0 - dst.sharpX - x0) ||
            !wholeDevice(src->sharpY + t0 - dst.sharpY - y0) || sharpdraw::plane(*src).pixels == nullptr)
            markAll();
        else {
            Surface d = sharpdraw::plane(dst);
            const Surface big = sharpdraw::plane(*src);
            const bool apart = big.pixels >= at(d, 0, d.height - 1) + 3 * d.width ||
                               at(big, 0, big.height - 1) + 3 * big.width <= d.pixels;
            if (!apart) {
                markAll();
            } else {
                const int offX = src->sharpCol(s0) - dst.sharpCol(x0), offY = src->sharpRow(t0) - dst.sharpRow(y0);
                const int l = std::max(b.left, -offX), r = std::min(b.right, big.width - offX);
                const int t = std::max(b.top, -offY), bottom = std::min(b.bottom, big.height - offY);
                // The same copy as one made before: a row neither the source stamped nor a mark on the
                // screen touched since is as that copy left it.
                const ScreenCopy key{{src->sharp, offX, offY, l, t, r, bottom}, dst.sharpX, dst.sharpY,
                                     platform::sharpGeneration()};
                const std::vector<std::uint64_t>* stamp = sharpdraw::stamps(*src);
                const ScreenCopy* before = stamp ? findScreenCopy(key) : nullptr;
                int first = -1, last = -1;
                for (int y = t; y < bottom && l < r; ++y) {
                    if (before) {
                        const auto sy = static_cast<std::size_t>(y + offY);
                        if (sy < stamp->size() && (*stamp)[sy] <= before->sourceAt &&
                            platform::sharpRowMarked(dst.sharpY + sharpdraw::pixelRow(dst, y)) <= before->screenAt)
                            continue;
                    }
                    std::uint8_t* to = at(d, l, y);
                    const std::uint8_t* from = at(big, l + offX, y + offY);
                    const std::size_t bytes = static_cast<std::size_t>(r - l) * 3;
                    if (std::memcmp(to, from, bytes) == 0) continue;
                    std::memcpy(to, from, bytes);
                    if (first < 0) first = y;
                    last = y;
                }
                if (first >= 0)
                    platform::markSharp(dst.sharpX + x0, dst.sharpY + sharpdraw::pixelRow(dst, first),
                                        dst.sharpX + x0 + w, dst.sharpY + sharpdraw::pixelRow(dst, last) + 1);
                if (stamp) keepScreenCopy(key);
                return;
            }
        }
    }
    Surface d = sharpdraw::plane(dst);
    const int n = b.right - b.left;
    if (!readsSource(rop)) {
        for (int y = b.top; y < b.bottom; ++y) applyRow(at(d, b.left, y), nullptr, n, rop, false);
        return;
    }
    const bool sharpSource = src->hasSharp();
    const Surface big = sharpSource ? sharpdraw::plane(*src) : Surface{};
    // Two views of one buffer (the sharp screen, or a surface and itself) may overlap.
    const std::uint8_t* dLow = at(d, 0, 0);
    const std::uint8_t* dHigh = at(d, 0, d.height - 1) + 3 * d.width;
    const bool overlapping = sharpSource && big.pixels < dHigh &&
                             at(big, 0, big.height - 1) + 3 * big.width > dLow;
    if (sharpSource && !overlapping && wholeDevice(src->sharpX + s0 - dst.sharpX - x0) &&
        wholeDevice(src->sharpY + t0 - dst.sharpY - y0)) {
        // The two grids meet: one offset for every device pixel.
        const int offX = src->sharpCol(s0) - dst.sharpCol(x0), offY = src->sharpRow(t0) - dst.sharpRow(y0);
        const int l = std::max(b.left, -offX), r = std::min(b.right, big.width - offX);
        const int t = std::max(b.top, -offY), bottom = std::min(b.bottom, big.height - offY);
        if (l >= r || t >= bottom) return;
        if (ownCopy) {
            // The same copy again (a table copied whole under a lifted card): only the rows either
            // surface changed since the last one.
            static std::vector<char> rows;
            const sharpdraw::Copy c{src->sharp, offX, offY, l, t, r, bottom};
            sharpdraw::rowsToCopy(dst, *src, c, rows);
            for (int y = t; y < bottom; ++y)
                if (rows[static_cast<std::size_t>(y - t)])
                    std::memcpy(at(d, l, y), at(big, l + offX, y + offY), static_cast<std::size_t>(r - l) * 3);
            sharpdraw::copied(dst, c, rows);
            return;
        }
        for (int y = t; y < bottom; ++y) applyRow(at(d, l, y), at(big, l + offX, y + offY), r - l, rop, false);
        return;
    }
    // Otherwise each device pixel takes the source pixel at its place, and the block is read whole
    // first, so that a copy within one surface reads nothing it has written. A picture of its own at
    // the scale (a card sheet's art, a widget's text) is moved whole, by one offset, so that its lines
    // keep their widths; only a pixel at the block's far edge may be repeated or left out.
    const Surface& from = sharpSource ? big : *src;
    if (from.empty()) return;
    const sharpdraw::SourceMap m{src, sharpSource, s0 - x0, t0 - y0};
    const bool moved = sharpSource && src->sharp && !overlapping;
    const int offX = src->sharpCol(s0) - dst.sharpCol(x0), offY = src->sharpRow(t0) - dst.sharpRow(y0);
    const int firstCol = std::max(src->sharpCol(s0), 0), lastCol = std::min(src->sharpCol(s0 + w), from.width) - 1;
    const int firstRow = std::max(src->sharpRow(t0), 0), lastRow = std::min(src->sharpRow(t0 + h), from.height) - 1;
    if (moved && firstCol <= lastCol && firstRow <= lastRow) {
        // Moved whole and apart from the destination: each row straight from the source, its columns
        // one run between the repeated edge pixels.
        const int inL = std::clamp(firstCol - offX, b.left, b.right), inR = std::clamp(lastCol + 1 - offX, inL, b.right);
        for (int y = b.top; y < b.bottom; ++y) {
            const int sy = std::clamp(y + offY, firstRow, lastRow);
            std::uint8_t* to = at(d, 0, y);
            for (int x = b.left; x < inL; ++x) applyPixel(to + 3 * x, at(from, firstCol, sy), rop);
            if (inL < inR) applyRow(to + 3 * inL, at(from, inL + offX, sy), inR - inL, rop, false);
            for (int x = inR; x < b.right; ++x) applyPixel(to + 3 * x, at(from, lastCol, sy), rop);
        }
        return;
    }
    // Kept from call to call: no allocation while cards fly.
    static std::vector<int> cols;
    static std::vector<std::uint8_t> block;
    cols.resize(static_cast<std::size_t>(n));
    for (int x = b.left; x < b.right; ++x)
        cols[static_cast<std::size_t>(x - b.left)] =
            moved && firstCol <= lastCol ? std::clamp(x + offX, firstCol, lastCol)
                                         : std::clamp(sharpdraw::sourceCol(dst, m, x), 0, from.width - 1);
    const std::size_t rowBytes = static_cast<std::size_t>(n) * 3;
    // Device rows that read the same source row (a handheld row covers k of them) share one gathered
    // row: each distinct source row is gathered once.
    static std::vector<int> rowOf;
    rowOf.resize(static_cast<std::size_t>(b.bottom - b.top));
    int gathered = 0, lastSource = -1;
    block.resize(rowBytes * static_cast<std::size_t>(b.bottom - b.top));
    for (int y = b.top; y < b.bottom; ++y) {
        const int sy = moved && firstRow <= lastRow ? std::clamp(y + offY, firstRow, lastRow)
                                                    : std::clamp(sharpdraw::sourceRow(dst, m, y), 0, from.height - 1);
        if (sy != lastSource || gathered == 0) {
            std::uint8_t* row = block.data() + static_cast<std::size_t>(gathered) * rowBytes;
            const std::uint8_t* line = at(from, 0, sy);
            for (int i = 0; i < n; ++i) {
                const std::uint8_t* p = line + 3 * cols[static_cast<std::size_t>(i)];
                row[3 * i] = p[0];
                row[3 * i + 1] = p[1];
                row[3 * i + 2] = p[2];
            }
            ++gathered;
            lastSource = sy;
        }
        rowOf[static_cast<std::size_t>(y - b.top)] = gathered - 1;
    }
    for (int y = b.top; y < b.bottom; ++y)
        applyRow(at(d, b.left, y), block.data() + static_cast<std::size_t>(rowOf[static_cast<std::size_t>(y - b.top)]) * rowBytes,
                 n, rop, false);
}

// How a source of its own at the scale is read for a block of dst: companion column clamp(x + offX,
// firstCol, lastCol) for dst's companion column x, rows alike (sharpBlitCut's two ways of reading such a
// source, the grids meeting or moved whole). False when the block reads it some other way.
struct ArtRead {
    Surface big;
    int offX, offY, firstCol, lastCol, firstRow, lastRow;
};
bool artRead(const Surface& dst, const sharpdraw::Box& b, int x0, int y0, int w, int h, const Surface* src, int s0,
             int t0, ArtRead& r) {
    if (!src || !src->sharp) return false;
    r.big = sharpdraw::plane(*src);
    const Surface d = sharpdraw::plane(dst);
    if (r.big.empty() || d.empty()) return false;
    const bool apart = r.big.pixels >= at(d, 0, d.height - 1) + 3 * d.width ||
                       at(r.big, 0, r.big.height - 1) + 3 * r.big.width <= d.pixels;
    if (!apart) return false;
    r.offX = src->sharpCol(s0) - dst.sharpCol(x0);
    r.offY = src->sharpRow(t0) - dst.sharpRow(y0);
    if (wholeDevice(src->sharpX + s0 - dst.sharpX - x0) && wholeDevice(src->sharpY + t0 - dst.sharpY - y0)) {
        // The grids meet: the block's own places, which must all lie in the source.
        r.firstCol = b.left + r.offX;
        r.lastCol = b.right - 1 + r.offX;
        r.firstRow = b.top + r.offY;
        r.lastRow = b.bottom - 1 + r.offY;
        return r.firstCol >= 0 && r.lastCol < r.big.width && r.firstRow >= 0 && r.lastRow < r.big.height;
    }
    r.firstCol = std::max(src->sharpCol(s0), 0);
    r.lastCol = std::min(src->sharpCol(s0 + w), r.big.width) - 1;
    r.firstRow = std::max(src->sharpRow(t0), 0);
    r.lastRow = std::min(src->sharpRow(t0 + h), r.big.height) - 1;
    return r.firstCol <= r.lastCol && r.firstRow <= r.lastRow;
}

}  // namespace

void sharpdraw::blitMasked(Surface& dst, int x, int y, int w, int h, const Surface* mask, int mx, int my,
                           const Surface* pic, int px, int py) {
    if (!dst.hasSharp() || w <= 0 || h <= 0 || !mask || mask->empty() || !pic || pic->empty()) return;
    // Both pictures of their own at the scale (the frames' mask and the cards' art): the mask AND-ed
    // and the picture OR-ed in one walk over the companion, as the two copies one after the other give.
    if (!dst.sharpScreen) {
        const sharpdraw::Box b = sharpdraw::of(dst, x, y, x + w, y + h, false);
        ArtRead m, p;
        if (!b.empty() && artRead(dst, b, x, y, w, h, mask, mx, my, m) && artRead(dst, b, x, y, w, h, pic, px, py, p)) {
            sharpdraw::touch(dst, b.top, b.bottom);
            Surface d = sharpdraw::plane(dst);
            // The columns where both read inside their cells, without a clamp.
            const int inL = std::clamp(std::max(m.firstCol - m.offX, p.firstCol - p.offX), b.left, b.right);
            const int inR = std::clamp(std::min(m.lastCol + 1 - m.offX, p.lastCol + 1 - p.offX), inL, b.right);
            for (int yy = b.top; yy < b.bottom; ++yy) {
                const std::uint8_t* mr = at(m.big, 0, std::clamp(yy + m.offY, m.firstRow, m.lastRow));
                const std::uint8_t* pr = at(p.big, 0, std::clamp(yy + p.offY, p.firstRow, p.lastRow));
                std::uint8_t* to = at(d, 0, yy);
                const auto one = [&](int xx) {
                    const std::uint8_t* a = mr + 3 * std::clamp(xx + m.offX, m.firstCol, m.lastCol);
                    const std::uint8_t* c = pr + 3 * std::clamp(xx + p.offX, p.firstCol, p.lastCol);
                    for (int i = 0; i < 3; ++i) to[3 * xx + i] = static_cast<std::uint8_t>((to[3 * xx + i] & a[i]) | c[i]);
                };
                for (int xx = b.left; xx < inL; ++xx) one(xx);
                std::uint8_t* o = to + 3 * inL;
                const std::uint8_t* a = mr + 3 * (inL + m.offX);
                const std::uint8_t* c = pr + 3 * (inL + p.offX);
                const std::size_t bytes = static_cast<std::size_t>(inR - inL) * 3;
                std::size_t i = 0;
                // Sixteen bytes a step where the compiler has vectors (a card's row at the scale is hundreds).
                using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
                for (; i + 16 <= bytes; i += 16) {
                    Bytes16 v, mm, pp;
                    std::memcpy(&v, o + i, 16);
                    std::memcpy(&mm, a + i, 16);
                    std::memcpy(&pp, c + i, 16);
                    v = (v & mm) | pp;
                    std::memcpy(o + i, &v, 16);
                }
                for (; i + 8 <= bytes; i += 8) {
                    std::uint64_t v, mm, pp;
                    std::memcpy(&v, o + i, 8);
                    std::memcpy(&mm, a + i, 8);
                    std::memcpy(&pp, c + i, 8);
                    v = (v & mm) | pp;
                    std::memcpy(o + i, &v, 8);
                }
                for (; i < bytes; ++i) o[i] = static_cast<std::uint8_t>((o[i] & a[i]) | c[i]);
                for (int xx = inR; xx < b.right; ++xx) one(xx);
            }
            return;
        }
    }
    blit(dst, x, y, w, h, mask, mx, my, Rop::SrcAnd);
    blit(dst, x, y, w, h, pic, px, py, Rop::SrcPaint);
}

void sharpdraw::blit(Surface& dst, int x, int y, int w, int h, const Surface* src, int sx, int sy, Rop rop) {
    if (dst.hasSharp() && w > 0 && h > 0 && (!readsSource(rop) || (src && !src->empty())))
        sharpBlitCut(dst, x, y, w, h, src, sx, sy, rop);
}

void bitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface* src, int sx, int sy, Rop rop) {
    if (dst.empty() || w <= 0 || h <= 0) return;
    bool withSource = readsSource(rop);
    if (withSource && (!src || src->empty())) return;
    // Shrink the block until it lies inside the destination and, when read, the source.
    long x0 = dx, y0 = dy, ww = w, hh = h, s0 = sx, t0 = sy;
    auto clipLow = [](long& d, long& s, long& n, bool both) {
        long cut = std::max(-d, both ? -s : 0L);
        if (cut > 0) {
            d += cut;
            s += cut;
            n -= cut;
        }
    };
    clipLow(x0, s0, ww, withSource);
    clipLow(y0, t0, hh, withSource);
    ww = std::min(ww, dst.width - x0);
    hh = std::min(hh, dst.height - y0);
    if (withSource) {
        ww = std::min(ww, src->width - s0);
        hh = std::min(hh, src->height - t0);
    }
    if (ww <= 0 || hh <= 0) return;
    if (dst.hasSharp())
        sharpBlitCut(dst, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(ww), static_cast<int>(hh), src,
                  static_cast<int>(s0), static_cast<int>(t0), rop);
    int n = static_cast<int>(ww);
    bool same = withSource && src == &dst;
    bool upward = same && y0 > t0;
    bool back = same && y0 == t0 && x0 > s0;
    for (long k = 0; k < hh; ++k) {
        long row = upward ? hh - 1 - k : k;
        std::uint8_t* d = at(dst, static_cast<int>(x0), static_cast<int>(y0 + row));
        const std::uint8_t* s =
            withSource ? at(*src, static_cast<int>(s0), static_cast<int>(t0 + row)) : nullptr;
        applyRow(d, s, n, rop, back);
    }
}

namespace {

// Nearest-pixel stretch; keyed copies skip source pixels of the key colour.
void stretch(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw, int sh,
             Rop rop, bool keyed, Colour key) {
    if (dst.empty() || src.empty() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    if (&dst == &src) return;  // the platform gives no defined result for a stretched self-copy
    std::uint8_t kb = static_cast<std::uint8_t>(blueOf(key)), kg = static_cast<std::uint8_t>(greenOf(key)),
                 kr = static_cast<std::uint8_t>(redOf(key));
    long yFrom = std::max(0L, -static_cast<long>(dy)),
         yTo = std::min<long>(dh, static_cast<long>(dst.height) - dy);
    long xFrom = std::max(0L, -static_cast<long>(dx)),
         xTo = std::min<long>(dw, static_cast<long>(dst.width) - dx);
    if (dst.hasSharp() && xFrom < xTo && yFrom < yTo) {
        // At device pixels: a source with a companion is stretched from there, one without a handheld
        // pixel a block, as below.
        const sharpdraw::Box b = sharpdraw::of(dst, static_cast<int>(dx + xFrom), static_cast<int>(dy + yFrom),
                                               static_cast<int>(dx + xTo), static_cast<int>(dy + yTo));
        const Surface plane = src.hasSharp() ? sharpdraw::plane(src) : Surface{};
        const Surface* big = plane.empty() ? nullptr : &plane;
        Surface target = sharpdraw::plane(dst);
        const long bx = dst.sharpCol(dx), by = dst.sharpRow(dy);
        const long bw = std::max(1, dst.sharpCol(dx + dw) - dst.sharpCol(dx)),
                   bh = std::max(1, dst.sharpRow(dy + dh) - dst.sharpRow(dy));
        const long sbx = big ? src.sharpCol(sx) : 0, sby = big ? src.sharpRow(sy) : 0;
        const long sbw = big ? src.sharpCol(sx + sw) - sbx : 0, sbh = big ? src.sharpRow(sy + sh) - sby : 0;
        for (int y = b.top; y < b.bottom; ++y) {
            const long j = sharpdraw::pixelRow(dst, y) - dy;
            const long ty = big ? sby + (y - by) * sbh / bh : sy + j * sh / dh;
            if (ty < 0 || ty >= (big ? big->height : src.height)) continue;
            for (int x = b.left; x < b.right; ++x) {
                const long i = sharpdraw::pixelCol(dst, x) - dx;
                const long tx = big ? sbx + (x - bx) * sbw / bw : sx + i * sw / dw;
                if (tx < 0 || tx >= (big ? big->width : src.width)) continue;
                const std::uint8_t* s = big ? at(*big, static_cast<int>(tx), static_cast<int>(ty))
                                            : at(src, static_cast<int>(tx), static_cast<int>(ty));
                if (keyed && s[0] == kb && s[1] == kg && s[2] == kr) continue;
                applyPixel(at(target, x, y), s, rop);
            }
        }
    }
    for (long j = yFrom; j < yTo; ++j) {
        long ty = sy + j * sh / dh;
        if (ty < 0 || ty >= src.height) continue;
        for (long i = xFrom; i < xTo; ++i) {
            long tx = sx + i * sw / dw;
            if (tx < 0 || tx >= src.width) continue;
            const std::uint8_t* s = at(src, static_cast<int>(tx), static_cast<int>(ty));
            if (keyed && s[0] == kb && s[1] == kg && s[2] == kr) continue;
            applyPixel(at(dst, static_cast<int>(dx + i), static_cast<int>(dy + j)), s, rop);
        }
    }
}

}  // namespace

void stretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw,
                int sh, Rop rop) {
    if (dw == sw && dh == sh && readsSource(rop)) {
        bitBlt(dst, dx, dy, dw, dh, &src, sx, sy, rop);
        return;
    }
    if (!readsSource(rop)) {
        bitBlt(dst, dx, dy, dw, dh, nullptr, 0, 0, rop);
        return;
    }
    stretch(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, rop, false, 0);
}

void transparentImage(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                      int sw, int sh, Colour key) {
    stretch(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, Rop::SrcCopy, true, key);
}

void solidFill(Surface& dst, const PlainRect& r, Colour c) {
    dst.fillRect(r.left, r.top, r.right == INT32_MIN ? r.right : r.right - 1,
                 r.bottom == INT32_MIN ? r.bottom : r.bottom - 1, c);
}

namespace {

// Bounds far beyond any surface are pulled in, so the +1 / -1 / -2 below cannot overflow.
int held(int v) {
    return std::clamp(v, -(1 << 30), 1 << 30);
}

}  // namespace

void rectangle(Surface& dst, int left, int top, int right, int bottom, Colour pen, Colour brush) {
    left = held(left);
    top = held(top);
    right = held(right);
    bottom = held(bottom);
    if (right <= left || bottom <= top) return;
    if (pen == NoColour) {
        if (brush != NoColour) dst.fillRect(left, top, right - 1, bottom - 1, brush);
        return;
    }
    if (brush != NoColour) dst.fillRect(left + 1, top + 1, right - 2, bottom - 2, brush);
    dst.fillRect(left, top, right - 1, top, pen);
    dst.fillRect(left, bottom - 1, right - 1, bottom - 1, pen);
    dst.fillRect(left, top, left, bottom - 1, pen);
    dst.fillRect(right - 1, top, right - 1, bottom - 1, pen);
}

namespace {

// One ring: top and left first, then bottom and right over the two corners they share.
void ring(Surface& dst, int l, int t, int r, int b, Colour topLeft, Colour bottomRight) {
    if (r <= l || b <= t) return;
    dst.fillRect(l, t, r - 1, t, topLeft);
    dst.fillRect(l, t, l, b - 1, topLeft);
    dst.fillRect(l, b - 1, r - 1, b - 1, bottomRight);
    dst.fillRect(r - 1, t, r - 1, b - 1, bottomRight);
}

}  // namespace

void drawEdge(Surface& dst, const PlainRect& plain, Edge edge) {
    PlainRect r{held(plain.left), held(plain.top), held(plain.right), held(plain.bottom)};
    ring(dst, r.left, r.top, r.right, r.bottom, Grey, White);
    if (edge == Edge::Sunken)
        ring(dst, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, Black, KeyColour);
    else
        ring(dst, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, White, Grey);
}
