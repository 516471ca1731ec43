// SPDX-License-Identifier: GPL-3.0-or-later
// The sharp screen: the handheld picture drawn again at the display's own resolution.
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace platform {
namespace {

int scale = 0;  // thousandths
int width = 0, height = 0, stride = 0;
int generation = 0;
std::vector<std::uint8_t> pixels;
std::uint32_t backdropColour = 0;  // black until the program names its table colour
std::uint64_t markTotal = 0;
std::uint64_t rowMarked[ScreenHeight] = {};


}  // namespace

void setSharpScale(int thousandths) {
    scale = thousandths >= SharpUnit ? thousandths : 0;
    width = scale ? sharpAt(ScreenWidth) : 0;
    height = scale ? sharpAt(ScreenHeight) : 0;
    stride = (width * 3 + 3) & ~3;
    pixels.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    pixels.shrink_to_fit();
    ++generation;
    // Every row is new to a copy made before.
    ++markTotal;
    for (std::uint64_t& row : rowMarked) row = markTotal;
}

namespace {

// A few separate areas, so that a card moved on the table and a box redrawn in the strip are not shown
// as all the screen between them.
SharpMark marks[SharpMarks];
int markCount = 0;

long long areaOf(const SharpMark& m) {
    return static_cast<long long>(m.right - m.left) * (m.bottom - m.top);
}

SharpMark unite(const SharpMark& a, const SharpMark& b) {
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
            a.bottom > b.bottom ? a.bottom : b.bottom};
}

}  // namespace

void markSharp(int left, int top, int right, int bottom) {
    if (!scale) return;
    SharpMark m{left < 0 ? 0 : left, top < 0 ? 0 : top, right > ScreenWidth ? ScreenWidth : right,
                bottom > ScreenHeight ? ScreenHeight : bottom};
    if (m.left >= m.right || m.top >= m.bottom) return;
    ++markTotal;
    for (int y = m.top; y < m.bottom; ++y) rowMarked[y] = markTotal;
    // Into the area it grows least (none when it lies inside one); a new area while there is room.
    int best = -1;
    long long growth = 0;
    for (int i = 0; i < markCount; ++i) {
        const long long g = areaOf(unite(marks[i], m)) - areaOf(marks[i]);
        if (best < 0 || g < growth) best = i, growth = g;
    }
    if (best >= 0 && (growth == 0 || markCount == SharpMarks || growth < areaOf(m))) {
        marks[best] = unite(marks[best], m);
        return;
    }
    marks[markCount++] = m;
}

int takeSharpMarks(SharpMark* out) {
    const int n = markCount;
    for (int i = 0; i < n; ++i) out[i] = marks[i];
    markCount = 0;
    return n;
}

std::uint64_t sharpMarkCount() {
    return markTotal;
}

std::uint64_t sharpRowMarked(int y) {
    return y >= 0 && y < ScreenHeight ? rowMarked[y] : markTotal;
}

int sharpGeneration() {
    return generation;
}

void setBackdrop(std::uint32_t colour) {
    backdropColour = colour & 0x00FFFFFFu;
}

std::uint32_t backdrop() {
    return backdropColour;
}

int sharpScale() {
    return scale;
}

int sharpAt(int x) {
    return scale ? sharpFloor(x, scale) : x;
}

int sharpPixelOf(int d) {
    return scale ? sharpPixelFloor(d, scale) : d;
}

std::uint8_t* sharpPixels() {
    return scale ? pixels.data() : nullptr;
}

int sharpWidth() {
    return width;
}

int sharpHeight() {
    return height;
}

int sharpStride() {
    return stride;
}

}  // namespace platform
