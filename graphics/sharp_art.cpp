// SPDX-License-Identifier: GPL-3.0-or-later
// Card art for sharp drawing: the painted sizes read a band of cells at a time, each cell scaled to
// the device pixels its handheld cell covers, turned as the game turns its sheets.
#include "graphics/sharp_art.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "graphics/deck.h"
#include "graphics/image.h"
#include "graphics/program_files.h"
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

// A new companion of the sheet at the present scale, left black (its pages untouched) or filled.
Surface* attach(Surface& sheet, Made& m, const std::string& from, int size, bool white) {
    sheet.dropSharp();
    auto* c = new Surface;
    c->create(platform::sharpAt(sheet.width), platform::sharpAt(sheet.height));
    if (c->empty()) {
        delete c;
        m = Made{};
        return nullptr;
    }
    if (white) c->fill(White);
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

void faces(int style) {
    if (!drawingArt() || (style != 3 && style != 7) || deckArtStem.empty()) return;
    Surface& sheet = cardDeck.cardSheets[style];
    const CardGeometry& g = cardDeck.geometry[3];
    if (sheet.empty() || g.width != DeckCardW || g.height != DeckCardH) return;
    const int size = sizeFor(platform::sharpScale());
    char deckFile[PathSize];
    if (!joinPath(deckFile, deckFolder, deckArtStem.c_str())) return;
    const std::string path = artPath(deckFile, size);
    Made& m = faceSheets[style];
    if (path.empty() || current(sheet, m, path) || (m.companion == nullptr && m.from == path && m.scale < 0)) return;
    Surface* c = attach(sheet, m, path, size, true);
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

void frames() {
    if (!drawingArt() || deckArtStem.empty() || frameImage.empty() || framePitch <= 0) return;
    const CardGeometry& g3 = cardDeck.geometry[3];
    if (g3.width != DeckCardW || g3.height != DeckCardH) return;
    const int size = sizeFor(platform::sharpScale());
    char frameFile[PathSize];
    if (!joinPath(frameFile, deckFolder, frameFiles[FrameFileOfTheDecks])) return;
    const std::string path = artPath(frameFile, size);
    if (path.empty() || current(frameImage, frameMade, path) ||
        (frameMade.companion == nullptr && frameMade.from == path && frameMade.scale < 0))
        return;
    Surface* c = attach(frameImage, frameMade, path, size, true);
    if (!c) return;
    const int pitch = framePitch;
    const Turning turn = turning(false);
    std::vector<std::pair<int, int>> bands;
    std::vector<int> bandStyle;
    for (int style : {1, 3, 5, 7}) {
        const CardGeometry& g = cardDeck.geometry[style];
        if (g.width <= 0 || g.height <= 0) continue;
        bands.emplace_back(size * (style * pitch + 1), size * (style * pitch + 1 + g.height + 4));
        bandStyle.push_back(style);
    }
    std::size_t band = 0;
    const bool read = readBands(path, size * frameImage.width, size * frameImage.height, bands, [&](const Surface& b, int) {
        const int style = bandStyle[band++];
        const CardGeometry& g = cardDeck.geometry[style];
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
    if (!read) {
        frameImage.dropSharp();
        frameMade = Made{nullptr, -1, viewMode, size, path, {}};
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
        // Left black: only the rows of backs drawn are ever touched.
        if (!attach(sheet, m, path, size, false)) return;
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

void forget() {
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
