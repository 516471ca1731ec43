// SPDX-License-Identifier: GPL-3.0-or-later
// Card art for sharp drawing: the painted sizes read a band of cells at a time, each cell scaled to
// the device pixels its handheld cell covers, turned as the game turns its sheets.
#include "graphics/sharp_art.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "graphics/deck.h"
#include "graphics/image.h"
#include "graphics/program_files.h"
#include "graphics/tilt.h"
#include "platform/platform.h"

namespace sharpart {
namespace {

constexpr int DeckCardW = 31, DeckCardH = 46;  // the card size the painted decks and frames are made for
constexpr int BackCellW = 32, BackCellH = 47, BackW = 31, BackH = 46, BackColumns = 7, BackRows = 10;
constexpr int LandscapeCellW = 47, LandscapeCellH = 32;
constexpr int FrameFileOfTheDecks = 4;  // fr-31-46.frm

// How a cell of the painted file is turned to its place in the sheet: as the game turns its sheets
// (a quarter counter-clockwise for the landscape styles, a half more in the flipped view).
enum class Turning { None, Counter, Half, Clockwise };

Turning turning(bool quarter) {
    const bool flipped = viewMode == 1;
    if (quarter) return flipped ? Turning::Clockwise : Turning::Counter;
    return flipped ? Turning::Half : Turning::None;
}

// A box of device pixels, right and bottom exclusive.
struct Box {
    int left, top, right, bottom;
};

// The device pixels of the handheld box x, y, w, h of a sheet (its phase 0).
Box deviceBox(int x, int y, int w, int h) {
    return {platform::sharpAt(x), platform::sharpAt(y), platform::sharpAt(x + w), platform::sharpAt(y + h)};
}

// The share of source pixel i of n that output pixel o of m covers, as a list per output pixel: an
// area average when shrinking, which is what a good reduction is; when growing, each output pixel
// lies inside one or two source pixels and takes them by the share it covers.
struct Taps {
    std::vector<int> first;     // per output pixel: its first source pixel
    std::vector<int> count;     // how many
    std::vector<float> weight;  // their weights, in order, summing to 1
    std::vector<int> at;        // where an output pixel's weights start
};

Taps tapsFor(int n, int m) {
    Taps t;
    t.first.resize(static_cast<std::size_t>(m));
    t.count.resize(static_cast<std::size_t>(m));
    t.at.resize(static_cast<std::size_t>(m));
    for (int o = 0; o < m; ++o) {
        const double a = static_cast<double>(o) * n / m, b = static_cast<double>(o + 1) * n / m;
        const int i0 = std::clamp(static_cast<int>(a), 0, n - 1), i1 = std::clamp(static_cast<int>(b - 1e-9), i0, n - 1);
        t.first[static_cast<std::size_t>(o)] = i0;
        t.count[static_cast<std::size_t>(o)] = i1 - i0 + 1;
        t.at[static_cast<std::size_t>(o)] = static_cast<int>(t.weight.size());
        const double span = b - a;
        for (int i = i0; i <= i1; ++i) {
            const double lo = std::max(a, static_cast<double>(i)), hi = std::min(b, static_cast<double>(i + 1));
            t.weight.push_back(static_cast<float>(std::max(0.0, hi - lo) / span));
        }
    }
    return t;
}

// The w x h block of src at x, y, turned.
Surface turnedCell(const Surface& src, int x, int y, int w, int h, Turning turn) {
    Surface out;
    if (turn == Turning::Counter || turn == Turning::Clockwise) {
        out.create(h, w);
        out.copyTurned(src, x, y, w, h, 0, 0, turn == Turning::Counter ? CounterClockwise : Clockwise);
        return out;
    }
    out.create(w, h);
    bitBlt(out, 0, 0, w, h, &src, x, y, Rop::SrcCopy);
    if (turn == Turning::Half) out.rotate(Half);
    return out;
}

// The cell scaled into the device box of dst.
void scaleInto(const Surface& cell, Surface& dst, const Box& b) {
    const int w = b.right - b.left, h = b.bottom - b.top;
    if (cell.empty() || w <= 0 || h <= 0) return;
    const Taps across = tapsFor(cell.width, w), down = tapsFor(cell.height, h);
    // Across first, into one float row per source row, then down.
    std::vector<float> rows(static_cast<std::size_t>(cell.height) * static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < cell.height; ++y) {
        const std::uint8_t* in = cell.pixels + static_cast<std::ptrdiff_t>(y) * cell.stride;
        float* out = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3;
        for (int o = 0; o < w; ++o) {
            float c[3] = {0, 0, 0};
            const auto k = static_cast<std::size_t>(o);
            for (int i = 0; i < across.count[k]; ++i) {
                const float wt = across.weight[static_cast<std::size_t>(across.at[k] + i)];
                const std::uint8_t* p = in + 3 * (across.first[k] + i);
                c[0] += wt * p[0];
                c[1] += wt * p[1];
                c[2] += wt * p[2];
            }
            std::memcpy(out + 3 * o, c, sizeof c);
        }
    }
    for (int o = 0; o < h; ++o) {
        std::uint8_t* d = dst.pixels + static_cast<std::ptrdiff_t>(b.top + o) * dst.stride + 3 * b.left;
        const auto k = static_cast<std::size_t>(o);
        for (int x = 0; x < w; ++x) {
            float c[3] = {0, 0, 0};
            for (int i = 0; i < down.count[k]; ++i) {
                const float wt = down.weight[static_cast<std::size_t>(down.at[k] + i)];
                const float* p = rows.data() + (static_cast<std::size_t>(down.first[k] + i) * static_cast<std::size_t>(w) +
                                                static_cast<std::size_t>(x)) * 3;
                c[0] += wt * p[0];
                c[1] += wt * p[1];
                c[2] += wt * p[2];
            }
            for (int j = 0; j < 3; ++j) d[3 * x + j] = static_cast<std::uint8_t>(std::clamp(c[j] + 0.5f, 0.0f, 255.0f));
        }
    }
}

// Reads a painted file's rows band by band: each band [top, bottom) is handed over whole, in order,
// and the read stops after the last.
struct Bands : RowReader {
    int wantWidth, wantHeight;
    std::vector<std::pair<int, int>> bands;
    std::function<void(const Surface& band, int top)> take;
    Surface band;
    std::size_t next = 0;

    bool start(int width, int height) override {
        if (width != wantWidth || height != wantHeight || bands.empty()) return false;
        return true;
    }
    bool row(int y, const std::uint8_t* pixels) override {
        if (next >= bands.size()) return false;
        const auto [top, bottom] = bands[next];
        if (y < top) return true;
        if (band.empty()) band.create(wantWidth, bottom - top);
        if (band.empty()) return false;
        std::memcpy(band.pixels + static_cast<std::ptrdiff_t>(y - top) * band.stride, pixels,
                    static_cast<std::size_t>(wantWidth) * 3);
        if (y + 1 < bottom) return true;
        take(band, top);
        band.free();
        return ++next < bands.size();
    }
};

bool readBands(const std::string& path, int w, int h, std::vector<std::pair<int, int>> bands,
               const std::function<void(const Surface&, int)>& take) {
    Bands reader;
    reader.wantWidth = w;
    reader.wantHeight = h;
    reader.bands = std::move(bands);
    reader.take = take;
    return readImageRows(path.c_str(), reader) && reader.next == reader.bands.size();
}

// What a sheet's companion was made from: made again when any of it changed.
struct Made {
    Surface* companion = nullptr;  // the sheet's companion as this module gave it
    int scale = 0, view = 0, size = 0;
    std::string from;
    std::vector<bool> bands;  // backs: the rows of backs made so far
};

Made faceSheets[StyleCount], backSheetsMade[StyleCount], frameMade;
std::string deckArtStem;  // the program's own deck in use (its file name without ".crp"), else empty

bool current(const Surface& sheet, const Made& m, const std::string& from) {
    return sheet.sharp && sheet.sharp == m.companion && m.scale == platform::sharpScale() && m.view == viewMode &&
           m.from == from;
}

// A new companion of the sheet at the present scale, left black: its pages are touched only where
// cells are made (a drawing reads a cell, never the gaps between them).
Surface* attach(Surface& sheet, Made& m, const std::string& from, int size) {
    sheet.dropSharp();
    auto* c = new Surface;
    c->create(platform::sharpAt(sheet.width), platform::sharpAt(sheet.height));
    if (c->empty()) {
        delete c;
        m = Made{};
        return nullptr;
    }
    sheet.sharp = c;
    m = Made{c, platform::sharpScale(), viewMode, size, from, {}};
    return c;
}

bool drawingArt() {
    return platform::sharpOn() && platform::sharpScale() > platform::SharpUnit;
}

std::string fileName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

int sizeFor(int thousandths) {
    for (int size : Sizes)
        if (size * platform::SharpUnit >= thousandths) return size;
    return Sizes[std::size(Sizes) - 1];
}

std::string artPath(const char* handheldFile, int size) {
    if (!handheldFile || !deckFolder[0]) return {};
    const std::string path = handheldFile, folder = deckFolder;
    const std::string name = fileName(handheldFile);
    // Only the program's own files have art: a player's deck of the same name is drawn from its pixels.
    if (path.size() <= name.size() || path.compare(0, path.size() - name.size(), folder) != 0 ||
        (folder.back() != '/' && path[folder.size()] != '/'))
        return {};
    const std::string stem = name.substr(0, name.find('.'));
    return folder + (folder.back() == '/' ? "" : "/") + "sharp/" + stem + "-" + std::to_string(size) + ".png";
}

void deckLoaded(const char* deckPath) {
    const std::string probe = artPath(deckPath, Sizes[0]);
    deckArtStem = probe.empty() ? std::string() : fileName(deckPath);
    // The new deck's sheets come without companions; the frames' art fits the decks that have art.
    for (int k = 0; k < StyleCount; ++k) faceSheets[k] = Made{};
    if (frameMade.companion && frameImage.sharp == frameMade.companion) frameImage.dropSharp();
    frameMade = Made{};
}

namespace {

// The 45-degree cards: the canvas the game turns a face on, and where a point of a tilted cell lies
// on the upright face (card pixels), through the quarter turn of style 5 and the flipped view's half.
constexpr int TiltCanvas = 100, TiltDegrees = 45;

// A point of a cell `grow` card pixels larger on every side than the side x side tilted card (a
// foundation's place) gives the point of the card's own cell, outside it where the place is.
void uprightPoint(double x, double y, int side, int grow, bool quarter, double& u, double& v) {
    const int cell = side + 2 * grow;
    if (viewMode == 1) {
        x = cell - x;
        y = cell - y;
    }
    if (quarter) {
        const double t = x;
        x = cell - y;
        y = t;
    }
    const int o = (TiltCanvas - side) / 2 - grow;
    turnedSourcePoint(x + o, y + o, DeckCardW, DeckCardH, TiltCanvas, TiltCanvas, TiltCanvas / 2, TiltCanvas / 2,
                      TiltDegrees, u, v);
}

// Each device pixel of the box of a tilted cell, as the point of the upright card at its middle.
template <class Each>
void forEachTiltedPixel(const Box& b, int side, int grow, bool quarter, Each&& each) {
    const int cell = side + 2 * grow;
    const double sx = static_cast<double>(cell) / (b.right - b.left), sy = static_cast<double>(cell) / (b.bottom - b.top);
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) {
            double u, v;
            uprightPoint((x - b.left + 0.5) * sx, (y - b.top + 0.5) * sy, side, grow, quarter, u, v);
            each(x, y, u, v);
        }
}

// The tilted sheet's companion: every pixel the upright art at its place, sampled between its four
// nearest pixels, black off the card, as the game turns its small faces.
void tiltedFaces(int style, const std::string& path, int size) {
    Surface& sheet = cardDeck.cardSheets[style];
    const CardGeometry& g = cardDeck.geometry[1];
    Made& m = faceSheets[style];
    const int side = g.width;
    if (g.height != side || side <= 0) return;
    Surface* c = attach(sheet, m, path, size);
    if (!c) return;
    const bool quarter = style == 5;
    const int w = DeckCardW, h = DeckCardH, W = 13 * (w + 1) - 1, H = 4 * (h + 1) - 1;
    std::vector<std::pair<int, int>> bands;
    for (int s = 0; s < 4; ++s) bands.emplace_back(size * s * (h + 1), size * (s * (h + 1) + h));
    const bool read = readBands(path, size * W, size * H, bands, [&](const Surface& band, int top) {
        const int s = top / (size * (h + 1));
        for (int r = 0; r < 13; ++r) {
            const int left = size * r * (w + 1), cw = size * w, ch = size * h;
            int x = r * (side + 1), y = s * (side + 1);
            if (viewMode == 1) {
                x = sheet.width - x - side;
                y = sheet.height - y - side;
            }
            const Box b = deviceBox(x, y, side, side);
            forEachTiltedPixel(b, side, 0, quarter, [&](int dx, int dy, double u, double v) {
                if (dx < 0 || dy < 0 || dx >= c->width || dy >= c->height) return;
                std::uint8_t* d = c->pixels + static_cast<std::ptrdiff_t>(dy) * c->stride + 3 * dx;
                if (!onRoundedCard(u, v, w, h, ArtCornerRadius, 0.0)) {
                    std::memset(d, 0, 3);
                    return;
                }
                const double fx = std::clamp(u * size - 0.5, 0.0, cw - 1.0), fy = std::clamp(v * size - 0.5, 0.0, ch - 1.0);
                const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
                const int x1 = std::min(x0 + 1, cw - 1), y1 = std::min(y0 + 1, ch - 1);
                const double ax = fx - x0, ay = fy - y0;
                auto at = [&](int px, int py) { return band.pixels + static_cast<std::ptrdiff_t>(py) * band.stride + 3 * (left + px); };
                for (int k = 0; k < 3; ++k) {
                    const double top = at(x0, y0)[k] * (1 - ax) + at(x1, y0)[k] * ax;
                    const double bottom = at(x0, y1)[k] * (1 - ax) + at(x1, y1)[k] * ax;
                    d[k] = static_cast<std::uint8_t>(std::clamp(top * (1 - ay) + bottom * ay + 0.5, 0.0, 255.0));
                }
            });
        }
    });
    if (!read) {
        sheet.dropSharp();
        m = Made{nullptr, -1, viewMode, size, path, {}};
    }
}

}  // namespace

void faces(int style) {
    if (!drawingArt() || deckArtStem.empty()) return;
    if (style == 1 || style == 5) {
        Surface& sheet = cardDeck.cardSheets[style];
        if (sheet.empty() || cardDeck.geometry[3].width != DeckCardW || cardDeck.geometry[3].height != DeckCardH) return;
        const int size = sizeFor(platform::sharpScale());
        char deckFile[PathSize];
        if (!joinPath(deckFile, deckFolder, deckArtStem.c_str())) return;
        const std::string path = artPath(deckFile, size);
        const Made& m = faceSheets[style];
        if (path.empty() || current(sheet, m, path) || (m.companion == nullptr && m.from == path && m.scale < 0)) return;
        tiltedFaces(style, path, size);
        return;
    }
    if (style != 3 && style != 7) return;
    Surface& sheet = cardDeck.cardSheets[style];
    const CardGeometry& g = cardDeck.geometry[3];
    if (sheet.empty() || g.width != DeckCardW || g.height != DeckCardH) return;
    const int size = sizeFor(platform::sharpScale());
    char deckFile[PathSize];
    if (!joinPath(deckFile, deckFolder, deckArtStem.c_str())) return;
    const std::string path = artPath(deckFile, size);
    Made& m = faceSheets[style];
    if (path.empty() || current(sheet, m, path) || (m.companion == nullptr && m.from == path && m.scale < 0)) return;
    Surface* c = attach(sheet, m, path, size);
    if (!c) return;
    const int w = g.width, h = g.height, W = 13 * (w + 1) - 1, H = 4 * (h + 1) - 1;
    std::vector<std::pair<int, int>> bands;
    for (int s = 0; s < 4; ++s) bands.emplace_back(size * s * (h + 1), size * (s * (h + 1) + h));
    const bool quarter = style == 7;
    const Turning turn = turning(quarter);
    const bool read = readBands(path, size * W, size * H, bands, [&](const Surface& band, int top) {
        const int s = top / (size * (h + 1));
        for (int r = 0; r < 13; ++r) {
            const Surface cell = turnedCell(band, size * r * (w + 1), 0, size * w, size * h, turn);
            // The cell's place in the sheet as the game lays it out and turns it.
            const int cw = quarter ? h : w, ch = quarter ? w : h;
            int x = r * (cw + 1), y = s * (ch + 1);
            if (viewMode == 1) {
                x = sheet.width - x - cw;
                y = sheet.height - y - ch;
            }
            scaleInto(cell, *c, deviceBox(x, y, cw, ch));
        }
    });
    if (!read) {
        // No art to be had: the sheet is drawn from its own pixels, and the file is not tried again.
        sheet.dropSharp();
        m = Made{nullptr, -1, viewMode, size, path, {}};
    }
}

namespace {

// Whether the PNG file ends with its end chunk, as one written whole does.
bool endsWhole(const std::string& path) {
    static const unsigned char end[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::FILE* f = platform::openRegularStream(path.c_str());
    if (!f) return false;
    unsigned char last[12] = {};
    const bool ok = std::fseek(f, -12, SEEK_END) == 0 && std::fread(last, 1, 12, f) == 12 && std::memcmp(last, end, 12) == 0;
    std::fclose(f);
    return ok;
}

// Whether the deck in use has its faces painted at the size: the frames' art fits only those, so a
// deck drawn from its own pixels (its art missing or unreadable) keeps the handheld's frames too.
bool deckArtAt(int size) {
    char deckFile[PathSize];
    if (deckArtStem.empty() || !joinPath(deckFile, deckFolder, deckArtStem.c_str())) return false;
    const std::string path = artPath(deckFile, size);
    for (const Made& m : faceSheets)
        if (m.from == path && m.scale < 0) return false;
    static std::string checked;
    static bool fits = false;
    if (checked != path) {
        int w = 0, h = 0;
        checked = path;
        fits = imageFileSize(path.c_str(), w, h) && w == size * (13 * (DeckCardW + 1) - 1) &&
               h == size * (4 * (DeckCardH + 1) - 1) && endsWhole(path);
    }
    return fits;
}

}  // namespace

void frames(int style) {
    if (!drawingArt() || deckArtStem.empty() || frameImage.empty() || framePitch <= 0) return;
    if (style != 1 && style != 3 && style != 5 && style != 7) return;
    const CardGeometry& g3 = cardDeck.geometry[3];
    const CardGeometry& g = cardDeck.geometry[style];
    if (g3.width != DeckCardW || g3.height != DeckCardH || g.width <= 0 || g.height <= 0) return;
    const int size = sizeFor(platform::sharpScale());
    if (!deckArtAt(size)) {
        if (frameMade.companion && frameImage.sharp == frameMade.companion) frameImage.dropSharp();
        frameMade = Made{};
        return;
    }
    char frameFile[PathSize];
    if (!joinPath(frameFile, deckFolder, frameFiles[FrameFileOfTheDecks])) return;
    const std::string stem = artPath(frameFile, size);
    if (stem.empty() || (frameMade.companion == nullptr && frameMade.from == stem && frameMade.scale < 0)) return;
    if (!current(frameImage, frameMade, stem)) {
        if (!attach(frameImage, frameMade, stem, size)) return;
        frameMade.bands.assign(StyleCount, false);
    }
    if (frameMade.bands[static_cast<std::size_t>(style)]) return;
    Surface* c = frameMade.companion;
    const int pitch = framePitch;
    const Turning turn = turning(false);
    // The row's file: its six cells, the tallest (the foundation's) as high as the file.
    const std::string path = stem.substr(0, stem.size() - 4) + "-" + std::to_string(style) + ".png";
    const int rowHeight = size * (g.height + 4);
    const bool read = readBands(path, size * frameImage.width, rowHeight, {{0, rowHeight}}, [&](const Surface& b, int) {
        Box boxes[6];
        for (int column = 0; column < 6; ++column) {
            const int extra = column >= FrameFoundation ? 4 : 0;
            const Surface cell =
                turnedCell(b, size * (column * pitch + 1), 0, size * (g.width + extra), size * (g.height + extra), turn);
            const Rect place = frameCell(style, column);
            boxes[column] = deviceBox(place.left, place.top, place.width, place.height);
            scaleInto(cell, *c, boxes[column]);
        }
        auto px = [&](const Box& bx, int x, int y) {
            return c->pixels + static_cast<std::ptrdiff_t>(bx.top + y) * c->stride + 3 * (bx.left + x);
        };
        if (style == 1 || style == 5) {
            // The 45-degree card's shape, outline and places as the tilted faces have them, at device
            // pixels: the outline and each ring of a place half a card pixel wide, in the colours
            // the painted place has (its outer ring, then its inner one, along its middle row).
            Colour light = White, dark = Black;
            {
                const std::uint8_t* row = b.pixels + static_cast<std::ptrdiff_t>(size * g.height / 2) * b.stride;
                bool seen = false;
                for (int x = size * (FrameEmpty * pitch + 1); x < size * (FrameEmpty * pitch + 1 + g.width); ++x) {
                    const std::uint8_t* q = row + 3 * x;
                    const Colour here = rgb(q[2], q[1], q[0]);
                    if (here == Black) continue;
                    if (!seen) {
                        light = here;
                        seen = true;
                    } else if (here != light) {
                        dark = here;
                        break;
                    }
                }
            }
            for (int column = 0; column < 6; ++column) {
                const int grow = column >= FrameFoundation ? 2 : 0;
                forEachTiltedPixel(boxes[column], g.width, grow, style == 5, [&](int x, int y, double u, double v) {
                    auto on = [&](double inset) {
                        return onRoundedCard(u + grow, v + grow, DeckCardW + 2 * grow, DeckCardH + 2 * grow,
                                             ArtCornerRadius + grow, inset);
                    };
                    const bool inside = on(0.0), edge = inside && !on(0.5), ring = on(0.5) && !on(1.0);
                    Colour c = White;
                    switch (column) {
                        case FrameOutline: c = edge ? Black : White; break;
                        case FrameMask: c = inside ? Black : White; break;
                        case FrameEmpty:
                        case FrameFoundation: c = edge ? light : ring ? dark : Black; break;
                        default: c = edge || ring ? Black : White; break;
                    }
                    std::uint8_t* q = px(boxes[column], x - boxes[column].left, y - boxes[column].top);
                    q[0] = static_cast<std::uint8_t>(blueOf(c));
                    q[1] = static_cast<std::uint8_t>(greenOf(c));
                    q[2] = static_cast<std::uint8_t>(redOf(c));
                });
            }
            return;
        }
        // Outlines and masks stay two-valued, as the drawing's raster operations want them; an empty
        // place's picture is black wherever its mask lets the table show, as the handheld cell is.
        for (int column : {FrameOutline, FrameMask, FrameEmptyMask, FrameFoundationMask}) {
            const Box& bx = boxes[column];
            for (int y = 0; y < bx.bottom - bx.top; ++y)
                for (int x = 0; x < bx.right - bx.left; ++x) {
                    std::uint8_t* p = px(bx, x, y);
                    std::memset(p, p[0] + p[1] + p[2] >= 3 * 128 ? 255 : 0, 3);
                }
        }
        for (int column : {FrameEmpty, FrameFoundation}) {
            const Box &pic = boxes[column], &mask = boxes[column + 1];
            for (int y = 0; y < pic.bottom - pic.top; ++y)
                for (int x = 0; x < pic.right - pic.left; ++x) {
                    const int mx = std::min(x, mask.right - mask.left - 1), my = std::min(y, mask.bottom - mask.top - 1);
                    if (mx >= 0 && my >= 0 && px(mask, mx, my)[0] == 255) std::memset(px(pic, x, y), 0, 3);
                }
        }
    });
    if (read) {
        frameMade.bands[static_cast<std::size_t>(style)] = true;
    } else {
        frameImage.dropSharp();
        frameMade = Made{nullptr, -1, viewMode, size, stem, {}};
    }
}

namespace {

// Makes the rows of backs from..to (inclusive) of the sheet of the style that are not made yet.
void backRows(int style, int from, int to) {
    if (!drawingArt() || (style != 3 && style != 7)) return;
    Surface& sheet = backSheets[style];
    if (sheet.empty()) return;
    const int size = sizeFor(platform::sharpScale());
    const std::string path = artPath(backsPath, size);
    Made& m = backSheetsMade[style];
    if (path.empty() || (m.companion == nullptr && m.from == path && m.scale < 0)) return;
    if (!current(sheet, m, path)) {
        if (!attach(sheet, m, path, size)) return;
        m.bands.assign(BackRows, false);
    }
    std::vector<std::pair<int, int>> bands;
    std::vector<int> rows;
    for (int r = std::max(from, 0); r <= std::min(to, BackRows - 1); ++r)
        if (!m.bands[static_cast<std::size_t>(r)]) {
            bands.emplace_back(size * r * BackCellH, size * (r * BackCellH + BackH));
            rows.push_back(r);
        }
    if (bands.empty()) return;
    const bool quarter = style == 7;
    const Turning turn = turning(quarter);
    Surface* c = m.companion;
    std::size_t next = 0;
    const bool read = readBands(path, size * BackColumns * BackCellW, size * BackRows * BackCellH, bands,
                                [&](const Surface& band, int) {
        const int r = rows[next++];
        for (int col = 0; col < BackColumns; ++col) {
            const Surface cell = turnedCell(band, size * col * BackCellW, 0, size * BackW, size * BackH, turn);
            // The back's place and card in the sheet, as the game cuts them (white round the card).
            const int placeW = quarter ? LandscapeCellW : BackCellW, placeH = quarter ? LandscapeCellH : BackCellH;
            const int cw = quarter ? BackH : BackW, ch = quarter ? BackW : BackH;
            int px = col * placeW, py = r * placeH, x = px, y = py;
            if (viewMode == 1) {
                px = sheet.width - px - placeW;
                py = sheet.height - py - placeH;
                x = sheet.width - x - cw;
                y = sheet.height - y - ch;
            }
            const Box place = deviceBox(px, py, placeW, placeH);
            const Box inside{std::max(place.left, 0), std::max(place.top, 0), std::min(place.right, c->width),
                             std::min(place.bottom, c->height)};
            for (int yy = inside.top; yy < inside.bottom; ++yy)
                std::memset(c->pixels + static_cast<std::ptrdiff_t>(yy) * c->stride + 3 * inside.left, 255,
                            static_cast<std::size_t>(std::max(inside.right - inside.left, 0)) * 3);
            scaleInto(cell, *c, deviceBox(x, y, cw, ch));
        }
        m.bands[static_cast<std::size_t>(r)] = true;
    });
    if (!read) {
        sheet.dropSharp();
        m = Made{nullptr, -1, viewMode, size, path, {}};
    }
}

}  // namespace

void back(int style, int n) {
    if (n < 0 || n >= BackColumns * BackRows) return;
    if (style == 7)
        // The game cuts each landscape back when first drawn, over its companion too: the row's backs
        // are cut first, so that the art made for them stays.
        for (int i = n / BackColumns * BackColumns; i < (n / BackColumns + 1) * BackColumns; ++i) makeLandscapeBack(i);
    backRows(style, n / BackColumns, n / BackColumns);
}

void backs(int style) {
    if (style == 7) makeLandscapeBacks();
    backRows(style, 0, BackRows - 1);
}

namespace {

Made marksMade[2];
Surface* markSheets[2] = {nullptr, nullptr};  // the sheets marksMade belong to

// A picture of cells of the program's own (the table's marks): each cell scaled from the painted
// picture to its place, the masks among them kept two-valued.
struct MarkCell {
    int x, y, w, h;
    bool mask;
};

// Makes those of the cells wanted that are not made yet, reading only the file's rows they lie on: a
// drawing reads a cell, never the gaps between them, so the rest of the companion's pages stay unused.
void markSheet(Surface& sheet, Made& m, const char* name, const std::vector<MarkCell>& cells,
               const std::vector<std::size_t>& wanted) {
    if (!drawingArt() || sheet.empty() || !deckFolder[0]) return;
    const int size = sizeFor(platform::sharpScale());
    const std::string folder = deckFolder;
    const std::string path =
        folder + (folder.back() == '/' ? "" : "/") + "sharp/" + name + "-" + std::to_string(size) + ".png";
    if (m.companion == nullptr && m.from == path && m.scale < 0) return;
    if (!current(sheet, m, path)) {
        if (!attach(sheet, m, path, size)) return;
        m.bands.assign(cells.size(), false);
    }
    // The rows of cells to make, top first, each band the cells that share it.
    std::vector<std::size_t> todo;
    for (std::size_t i : wanted)
        if (i < cells.size() && !m.bands[i] && std::find(todo.begin(), todo.end(), i) == todo.end()) todo.push_back(i);
    if (todo.empty()) return;
    std::sort(todo.begin(), todo.end(), [&](std::size_t a, std::size_t b) { return cells[a].y < cells[b].y; });
    std::vector<std::pair<int, int>> bands;
    std::vector<std::vector<std::size_t>> inBand;
    for (std::size_t i : todo) {
        const int top = size * cells[i].y, bottom = size * (cells[i].y + cells[i].h);
        if (!bands.empty() && top < bands.back().second) {
            bands.back().second = std::max(bands.back().second, bottom);
        } else {
            bands.emplace_back(top, bottom);
            inBand.emplace_back();
        }
        inBand.back().push_back(i);
    }
    Surface* c = m.companion;
    const Turning turn = turning(false);
    std::size_t next = 0;
    const bool read = readBands(path, size * sheet.width, size * sheet.height, bands, [&](const Surface& band, int top) {
        for (std::size_t i : inBand[next++]) {
            const MarkCell& cell = cells[i];
            int x = cell.x, y = cell.y;
            if (viewMode == 1) {
                x = sheet.width - x - cell.w;
                y = sheet.height - y - cell.h;
            }
            const Box b = deviceBox(x, y, cell.w, cell.h);
            scaleInto(turnedCell(band, size * cell.x, size * cell.y - top, size * cell.w, size * cell.h, turn), *c, b);
            m.bands[i] = true;
            if (!cell.mask) continue;
            for (int yy = b.top; yy < b.bottom; ++yy)
                for (int xx = b.left; xx < b.right; ++xx) {
                    std::uint8_t* q = c->pixels + static_cast<std::ptrdiff_t>(yy) * c->stride + 3 * xx;
                    std::memset(q, q[0] + q[1] + q[2] >= 3 * 128 ? 255 : 0, 3);
                }
        }
    });
    if (!read) {
        sheet.dropSharp();
        m = Made{nullptr, -1, viewMode, size, path, {}};
    }
}

}  // namespace

void rankTokens(Surface& sheet, int tokenX, int tokenY, int maskX, int maskY) {
    constexpr int Token = 23, Pitch = 24;
    static std::vector<MarkCell> cells;
    if (cells.empty()) {
        cells = {{1, 1, Token, Token, false}, {25, 1, Token, Token, true}, {49, 1, Token, Token, false}};
        for (int k = 0; k < 3; ++k)
            for (int r = 0; r < 13; ++r) cells.push_back({k * Pitch + 1, 313 - r * Pitch, Token, Token, false});
    }
    std::vector<std::size_t> wanted;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if ((cells[i].x == tokenX && cells[i].y == tokenY) || (cells[i].x == maskX && cells[i].y == maskY))
            wanted.push_back(i);
    markSheets[0] = &sheet;
    markSheet(sheet, marksMade[0], "rank_tokens", cells, wanted);
}

void stockArrows(Surface& sheet) {
    constexpr int W = 23, H = 21;
    static const std::vector<MarkCell> cells = {{1, 1, W, H, true}, {1, 23, W, H, false}, {1, 45, W, H, false}};
    markSheets[1] = &sheet;
    markSheet(sheet, marksMade[1], "stock_arrows", cells, {0, 1, 2});
}

void forget() {
    for (int i = 0; i < 2; ++i) {
        if (markSheets[i] && marksMade[i].companion && markSheets[i]->sharp == marksMade[i].companion)
            markSheets[i]->dropSharp();
        marksMade[i] = Made{};
    }
    for (int k = 0; k < StyleCount; ++k) {
        if (faceSheets[k].companion && cardDeck.cardSheets[k].sharp == faceSheets[k].companion)
            cardDeck.cardSheets[k].dropSharp();
        if (backSheetsMade[k].companion && backSheets[k].sharp == backSheetsMade[k].companion) backSheets[k].dropSharp();
        faceSheets[k] = backSheetsMade[k] = Made{};
    }
    if (frameMade.companion && frameImage.sharp == frameMade.companion) frameImage.dropSharp();
    frameMade = Made{};
}

}  // namespace sharpart
