// SPDX-License-Identifier: GPL-3.0-or-later
// The card art's own painting on the game's Surface: colours mixed in floating point, coverage, and
// whole pictures cut, copied and enlarged.
#include "tools/cardkit/paint.h"

#include <algorithm>
#include <cmath>

namespace cardkit {

namespace {
int channel(double v) {
    return static_cast<int>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

Colour mix(Colour a, Colour b, double weight) {
    double w = std::clamp(weight, 0.0, 1.0);
    auto one = [w](int p, int q) { return channel(p + (q - p) * w); };
    return rgb(one(redOf(a), redOf(b)), one(greenOf(a), greenOf(b)), one(blueOf(a), blueOf(b)));
}

Colour shade(Colour c, double factor) {
    if (factor <= 1.0)
        return rgb(channel(redOf(c) * factor), channel(greenOf(c) * factor), channel(blueOf(c) * factor));
    return mix(c, White, factor - 1.0);
}

void blend(Surface& s, int x, int y, Colour c, double coverage) {
    if (x < 0 || y < 0 || x >= s.width || y >= s.height || coverage <= 0.0) return;
    s.setPixel(x, y, coverage >= 1.0 ? c : mix(s.pixelAt(x, y), c, coverage));
}

Surface filled(int w, int h, Colour c) {
    Surface s;
    s.create(w, h);
    if (c != Black) s.fill(c);
    return s;
}

Surface cropped(const Surface& s, int x, int y, int w, int h) {
    Surface out;
    out.create(w, h);
    bitBlt(out, 0, 0, w, h, &s, x, y, Rop::SrcCopy);
    return out;
}

Surface copied(const Surface& s) {
    return cropped(s, 0, 0, s.width, s.height);
}

Surface enlarged(const Surface& s, int factor) {
    Surface out;
    out.create(s.width * factor, s.height * factor);
    stretchBlt(out, 0, 0, out.width, out.height, s, 0, 0, s.width, s.height);
    return out;
}

namespace {

Surface scaleTimes(const Surface& s, int n, Colour outside) {
    Surface out;
    out.create(s.width * n, s.height * n);
    auto px = [&](int x, int y) { return x < 0 || y < 0 || x >= s.width || y >= s.height ? outside : s.pixelAt(x, y); };
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const Colour A = px(x - 1, y - 1), B = px(x, y - 1), C = px(x + 1, y - 1), D = px(x - 1, y), E = px(x, y),
                         F = px(x + 1, y), G = px(x - 1, y + 1), H = px(x, y + 1), I = px(x + 1, y + 1);
            Colour e[9];
            for (Colour& c : e) c = E;
            if (B != H && D != F) {
                if (n == 2) {
                    e[0] = D == B ? D : E;
                    e[1] = B == F ? F : E;
                    e[2] = D == H ? D : E;
                    e[3] = H == F ? F : E;
                } else {
                    e[0] = D == B ? D : E;
                    e[1] = (D == B && E != C) || (B == F && E != A) ? B : E;
                    e[2] = B == F ? F : E;
                    e[3] = (D == B && E != G) || (D == H && E != A) ? D : E;
                    e[5] = (B == F && E != I) || (H == F && E != C) ? F : E;
                    e[6] = D == H ? D : E;
                    e[7] = (D == H && E != I) || (H == F && E != G) ? H : E;
                    e[8] = H == F ? F : E;
                }
            }
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) out.setPixel(x * n + i, y * n + j, e[j * n + i]);
        }
    return out;
}

}  // namespace

Surface pixelArtEnlarged(const Surface& s, int factor, Colour outside) {
    switch (factor) {
    case 1: return copied(s);
    case 2: return scaleTimes(s, 2, outside);
    case 3: return scaleTimes(s, 3, outside);
    case 4: return scaleTimes(scaleTimes(s, 2, outside), 2, outside);
    case 6: return scaleTimes(scaleTimes(s, 2, outside), 3, outside);
    default: return enlarged(s, factor);
    }
}

Surface turned(const Surface& s, Turn turn) {
    Surface out = copied(s);
    out.rotate(turn);
    return out;
}

}  // namespace cardkit
