// A small pixel canvas for drawing the program's resource bitmaps, and the list of images to make.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

// Colours as everywhere in the program: 0x00BBGGRR.
constexpr std::uint32_t rgb(int r, int g, int b) {
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}
constexpr std::uint32_t Red = rgb(255, 0, 0);  // the key of the icon image and the check mark
constexpr std::uint32_t White = rgb(255, 255, 255);
constexpr std::uint32_t Black = rgb(0, 0, 0);
constexpr std::uint32_t Silver = rgb(192, 192, 192);  // KeyColour: greying spares it

struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint32_t> px;

    Canvas() = default;
    Canvas(int w, int h, std::uint32_t c) : width(w), height(h), px(std::size_t(w) * h, c) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t at(int x, int y) const { return px[std::size_t(y) * width + x]; }
    void set(int x, int y, std::uint32_t c) {
        if (inside(x, y)) px[std::size_t(y) * width + x] = c;
    }
    // Inclusive corners.
    void fill(int x0, int y0, int x1, int y1, std::uint32_t c);
    // The one-pixel outline of the w x h rectangle at x, y.
    void frame(int x, int y, int w, int h, std::uint32_t c);
    void line(int x0, int y0, int x1, int y1, std::uint32_t c);
    // Pixels whose centre lies inside the polygon (even-odd), points in pixel units.
    void polygon(const std::vector<std::pair<double, double>>& pts, std::uint32_t c);
    // Pixels whose centre lies within the ring around (cx, cy), between the two radii and,
    // measured clockwise on the screen from the x axis, between the two angles in degrees.
    void ring(double cx, double cy, double rIn, double rOut, double fromDeg, double toDeg, std::uint32_t c);
    void disc(double cx, double cy, double r, std::uint32_t c) { ring(cx, cy, -1, r, 0, 360, c); }
    // Every pixel of colour `background` that touches (four-neighbour) a pixel of neither
    // `background` nor `c` becomes `c`: a drawn outline around the shapes.
    void outline(std::uint32_t background, std::uint32_t c);
    // Draws a picture given as rows of palette letters; ' ' and '.' leave the pixel alone.
    void map(int x, int y, const char* const* rows, int rowCount);
    // Copies another canvas in at x, y.
    void paste(const Canvas& src, int x, int y);
};

// The palette letters of Canvas::map.
std::uint32_t paletteColour(char letter);

// Turns a picture drawn as the player sees it (landscape) into the way resources are stored:
// a quarter turn counter-clockwise on the screen, (x, y) -> (y, width - 1 - x).
Canvas storeTurned(const Canvas& landscape);

// A resource to generate: its number and the function that draws it (stored orientation).
struct ImageMaker {
    int id;
    const char* name;
    Canvas (*make)();
};

// The images, one function each (add a new one to the list in resource_art.cpp).
Canvas iconStrip();     // 106
Canvas messageIcons();  // 104
Canvas statusFrame1();  // 115
Canvas statusFrame2();  // 116
Canvas statusFrame3();  // 117
Canvas rankTokens();    // 108 (table_marks.cpp)
Canvas stockArrows();   // 109 (table_marks.cpp)

}  // namespace art
