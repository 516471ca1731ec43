// A plain RGB picture for the card tools: drawing, blending, turning, and cutting blocks out of sheets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cardkit {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb rgb(int r, int g, int b) {
    return Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

constexpr Rgb kBlack = rgb(0, 0, 0);
constexpr Rgb kWhite = rgb(255, 255, 255);

// Linear mix: a at weight 0, b at weight 1 (weight clamped to 0..1).
Rgb mix(Rgb a, Rgb b, double weight);
// Scales each channel by factor (clamped to 0..255): below 1 darkens, above 1 lightens toward white.
Rgb shade(Rgb c, double factor);

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row by row, top-down

    Image() = default;
    Image(int w, int h, Rgb fill = kBlack) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgb at(int x, int y) const { return inside(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : kBlack; }
    void set(int x, int y, Rgb c) {
        if (inside(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = c;
    }
    // Paints c over the pixel with the given coverage (0..1).
    void blend(int x, int y, Rgb c, double coverage);
    // Fills the w x h block at x, y (clipped).
    void fillRect(int x, int y, int w, int h, Rgb c);
    // Copies the w x h block of src at sx, sy to dx, dy (clipped on both sides).
    void blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy);
    // The w x h block at x, y as a picture of its own.
    Image crop(int x, int y, int w, int h) const;
    // Nearest-neighbour enlargement by a whole factor.
    Image enlarged(int factor) const;
};

// Quarter turns as seen on the screen: counter-clockwise sends (x, y) to (y, width - 1 - x).
Image turnedCounterClockwise(const Image& src);
Image turnedClockwise(const Image& src);
Image turnedHalf(const Image& src);

}  // namespace cardkit
