// A plain RGB picture for the card tools: drawing, blending, turning, and cutting blocks out of sheets.
#include "tools/cardkit/image.h"

#include <algorithm>
#include <cmath>

namespace cardkit {

namespace {
std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

Rgb mix(Rgb a, Rgb b, double weight) {
    double w = std::clamp(weight, 0.0, 1.0);
    return Rgb{channel(a.r + (b.r - a.r) * w), channel(a.g + (b.g - a.g) * w), channel(a.b + (b.b - a.b) * w)};
}

Rgb shade(Rgb c, double factor) {
    if (factor <= 1.0) return Rgb{channel(c.r * factor), channel(c.g * factor), channel(c.b * factor)};
    return mix(c, kWhite, factor - 1.0);
}

void Image::blend(int x, int y, Rgb c, double coverage) {
    if (!inside(x, y) || coverage <= 0.0) return;
    Rgb& p = pixels[static_cast<size_t>(y) * width + x];
    p = coverage >= 1.0 ? c : mix(p, c, coverage);
}

void Image::fillRect(int x, int y, int w, int h, Rgb c) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) pixels[static_cast<size_t>(j) * width + i] = c;
}

void Image::blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (src.inside(sx + i, sy + j) && inside(dx + i, dy + j)) set(dx + i, dy + j, src.at(sx + i, sy + j));
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    out.blit(*this, x, y, w, h, 0, 0);
    return out;
}

Image Image::enlarged(int factor) const {
    Image out(width * factor, height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.pixels[static_cast<size_t>(y) * out.width + x] = at(x / factor, y / factor);
    return out;
}

Image turnedCounterClockwise(const Image& src) {
    Image out(src.height, src.width);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.set(y, src.width - 1 - x, src.at(x, y));
    return out;
}

Image turnedClockwise(const Image& src) {
    Image out(src.height, src.width);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.set(src.height - 1 - y, x, src.at(x, y));
    return out;
}

Image turnedHalf(const Image& src) {
    Image out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.set(src.width - 1 - x, src.height - 1 - y, src.at(x, y));
    return out;
}

}  // namespace cardkit
