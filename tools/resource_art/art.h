// SPDX-License-Identifier: GPL-3.0-or-later
// The game's Surface with drawing for the program's resource bitmaps, and the list of images to make.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/surface.h"

namespace art {

// The game's picture with the resource art's drawing. Colours as everywhere: Red is the key of the
// icon image and the check mark, Silver (KeyColour) the colour greying spares.
struct Canvas : Surface {
    Canvas() = default;
    Canvas(int w, int h, Colour c) {
        create(w, h);
        Surface::fill(c);
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The one-pixel outline of the w x h rectangle at x, y.
    void frame(int x, int y, int w, int h, Colour c);
    void line(int x0, int y0, int x1, int y1, Colour c);
    // Pixels whose centre lies inside the polygon (even-odd), points in pixel units.
    void polygon(const std::vector<std::pair<double, double>>& pts, Colour c);
    // Pixels whose centre lies within the ring around (cx, cy), between the two radii and,
    // measured clockwise on the screen from the x axis, between the two angles in degrees.
    void ring(double cx, double cy, double rIn, double rOut, double fromDeg, double toDeg, Colour c);
    void disc(double cx, double cy, double r, Colour c) { ring(cx, cy, -1, r, 0, 360, c); }
    // Every pixel of colour `background` that touches (four-neighbour) a pixel of neither
    // `background` nor `c` becomes `c`: a drawn outline around the shapes.
    void outline(Colour background, Colour c);
    // Draws a picture given as rows of palette letters; ' ' and '.' leave the pixel alone.
    void map(int x, int y, const char* const* rows, int rowCount);
    // Copies another canvas in at x, y.
    void paste(const Canvas& src, int x, int y);
};

// A card with one-pixel black edges and clipped corners, filled with inside.
void card(Canvas& c, int x, int y, int w, int h, Colour inside);

// The palette letters of Canvas::map.
Colour paletteColour(char letter);

// Turns a picture drawn as the player sees it (landscape) into the way resources are stored:
// the game's quarter turn counter-clockwise, (x, y) -> (y, width - 1 - x).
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
Canvas rankTokens(int scale = 1);    // 108 (table_marks.cpp); scale times larger for sharp drawing
Canvas stockArrows(int scale = 1);   // 109 (table_marks.cpp)

}  // namespace art
