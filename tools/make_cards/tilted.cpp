// The shape of a card turned 45 degrees, exactly as the game's sampling fills it.
#include "tools/make_cards/tilted.h"

#include <algorithm>

#include "tools/cardkit/card_shape.h"

namespace cards {

namespace {
// Canvas pixels whose sample lands on the card shape.
std::vector<bool> canvasShape(int w, int h) {
    using namespace cardkit;
    std::vector<bool> on(static_cast<size_t>(kTiltCanvas * kTiltCanvas), false);
    // Starts from blank cells and marks only the outputs whose source point (x0, y0) passes
    // insideCard.
    for (const TiltSample& t : recordTilt(w, h, kTiltCanvas, kTiltCanvas, kTiltCanvas / 2, kTiltCanvas / 2, kTiltDegrees))
        if (insideCard(t.x0, t.y0, w, h)) on[static_cast<size_t>(t.outY * kTiltCanvas + t.outX)] = true;
    return on;
}
}  // namespace

int tiltedSize(int w, int h) {
    std::vector<bool> on = canvasShape(w, h);
    for (int side = 1; side <= cardkit::kTiltCanvas; ++side) {
        // Integer division puts an odd leftover pixel on the far side: on a 100-pixel canvas, side
        // 71 gives o = 14, so the square covers 14 to 84.
        int o = (cardkit::kTiltCanvas - side) / 2;
        bool all = true;
        for (int y = 0; y < cardkit::kTiltCanvas && all; ++y)
            for (int x = 0; x < cardkit::kTiltCanvas && all; ++x)
                if (on[static_cast<size_t>(y * cardkit::kTiltCanvas + x)] && (x < o || y < o || x >= o + side || y >= o + side))
                    all = false;
        if (all) return side;
    }
    return cardkit::kTiltCanvas;
}

std::vector<bool> tiltedShape(int w, int h, int side) {
    std::vector<bool> on = canvasShape(w, h);
    // Must be the same offset as in tiltedSize, or the cut would miss the card. A side below
    // tiltedSize's result clips the shape, and one above kTiltCanvas would index outside the
    // canvas.
    int o = (cardkit::kTiltCanvas - side) / 2;
    std::vector<bool> cell(static_cast<size_t>(side * side), false);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            cell[static_cast<size_t>(y * side + x)] = on[static_cast<size_t>((y + o) * cardkit::kTiltCanvas + x + o)];
    return cell;
}

}  // namespace cards
