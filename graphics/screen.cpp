// Surfaces over the device screen's pixels.
#include "graphics/screen.h"

#include <algorithm>

// Both functions end in Surface::view, so the surface borrows the platform's pixels and never
// releases them.
void viewScreen(Surface& s) {
    s.view(platform::screenPixels(), platform::ScreenWidth, platform::ScreenHeight, platform::ScreenStride);
}

void viewWindow(Surface& s, platform::Window w) {
    platform::DrawContext dc = platform::windowDC(w);
    int left = std::max(dc.left, 0), top = std::max(dc.top, 0);
    int right = std::min(dc.left + dc.width, platform::ScreenWidth);
    int bottom = std::min(dc.top + dc.height, platform::ScreenHeight);
    if (!dc.pixels || right <= left || bottom <= top) {
        s.free();
        return;
    }
    // Moves the start to the first visible pixel: a window at left -10, 100 wide, starts at column
    // 0 and keeps 90.
    s.view(dc.pixels + top * dc.stride + 3 * left, right - left, bottom - top, dc.stride);
}
