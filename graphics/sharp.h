// SPDX-License-Identifier: GPL-3.0-or-later
// The sharp forms of the drawing calls: the same drawing on a surface's companion, at device pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/surface.h"

namespace sharpdraw {

// A box of a surface's companion, right and bottom exclusive.
struct Box {
    int left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};

// The surface's companion as a view (empty when it has none): its own, or its part of the sharp screen.
Surface plane(const Surface& s);

// The companion box of the local box (right and bottom exclusive, inside the surface); empty when
// the surface has no companion. On the sharp screen the box is marked for the presentation, unless
// the caller marks what it changed itself.
Box of(const Surface& s, int left, int top, int right, int bottom, bool mark = true);
// Every write to a surface's own companion stamps the device rows it writes (of() does it for its box),
// so that copying one surface whole onto another again redraws only the rows either changed since.
void touch(const Surface& s, int top, int bottom);
// The rows [top, bottom) of dst to copy again from src at row offset offY for the same copy as last
// time (same source, offsets and box), one flag a row; all of them for a different copy. done() then
// stamps the rows copied and remembers the copy.
struct Copy {
    const Surface* from;
    int offX, offY, left, top, right, bottom;
    bool operator==(const Copy&) const = default;
};
void rowsToCopy(const Surface& dst, const Surface& src, const Copy& c, std::vector<char>& rows);
void copied(const Surface& dst, const Copy& c, const std::vector<char>& rows);
// The row stamps of s's own companion (null when it has none), and the latest stamp given.
const std::vector<std::uint64_t>* stamps(const Surface& s);
std::uint64_t lastStamp();
// Local pixel of companion column x, row y.
int pixelCol(const Surface& s, int x);
int pixelRow(const Surface& s, int y);
// Where companion pixel (x, y) of dst lies in source's own pixels, as a source column and row:
// in its companion when it has one (sharp true), else in its handheld pixels.
struct SourceMap {
    const Surface* src;  // the handheld surface
    bool sharp;
    // The handheld offset from dst's local pixels to the source's.
    int offsetX, offsetY;
};
int sourceCol(const Surface& dst, const SourceMap& m, int x);
int sourceRow(const Surface& dst, const SourceMap& m, int y);

// The block copy on dst's companion alone, for a block already cut to both surfaces (bitBlt's own
// form): a source with a companion is read there, one without a handheld pixel a block.
void blit(Surface& dst, int x, int y, int w, int h, const Surface* src, int sx, int sy, Rop rop);
// The mask AND-ed, then the picture OR-ed, on dst's companion alone (both blocks already cut to the
// surfaces, neither source dst): the same pixels as the two block copies one after the other.
void blitMasked(Surface& dst, int x, int y, int w, int h, const Surface* mask, int mx, int my, const Surface* pic, int px,
                int py);

// Fills the local box (exclusive, inside the surface) on the companion.
void fill(Surface& s, int left, int top, int right, int bottom, Colour c);
// greyOut's rule over the local box on the companion.
void greyOut(Surface& s, int left, int top, int right, int bottom);

}  // namespace sharpdraw
