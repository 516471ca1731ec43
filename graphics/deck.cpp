// SPDX-License-Identifier: GPL-3.0-or-later
// Deck and frame files: header checks, block extraction to the scratch file, and the card sheets.
#include "graphics/deck.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "graphics/program_files.h"
#include "graphics/card_format.h"
#include "graphics/sharp_art.h"
#include "graphics/tilt.h"
#include "platform/platform.h"

CardDeck cardDeck;
Surface frameImage;
std::int32_t framePitch = 0;
bool paintEnabled = true;

const char* const frameFiles[FrameFileCount] = {
    "fr-71-110.frm", "fr-71-106.frm", "fr-71-96.frm", "fr-26-36.frm",
    "fr-31-46.frm",  "fr-24-32.frm",  "fr-18-24.frm",
};

namespace {

ProgressFn deckProgress = nullptr;
DeckLoadedFn deckLoaded = nullptr;

constexpr int ChunkSize = 5000;
std::uint8_t chunk[ChunkSize];

constexpr int MessageOk = 0;
constexpr int IconError = 16;

void fileError(const char* text) {
    platform::programMessage(text, MessageOk, IconError);
}

bool readInt32(std::FILE* f, std::int32_t& value) {
    std::uint8_t b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    value = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
        (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
    return true;
}

bool readExactly(std::FILE* f, const char* expected, std::size_t n) {
    char buf[16] = {};
    return std::fread(buf, 1, n, f) == n && std::memcmp(buf, expected, n) == 0;
}

struct FileCloser {
    std::FILE* f;
    ~FileCloser() {
        if (f) std::fclose(f);
    }
};

// Restores the repaint switch however the load ends.
struct PaintOff {
    bool saved;
    PaintOff() : saved(paintEnabled) { paintEnabled = false; }
    ~PaintOff() { paintEnabled = saved; }
};

}  // namespace

void setDeckProgress(ProgressFn fn) {
    deckProgress = fn;
}
void setDeckLoaded(DeckLoadedFn fn) {
    deckLoaded = fn;
}

namespace {

// The block last taken out, kept until the scratch file holds it; in use when that could not be written.
std::vector<std::uint8_t> block;
bool blockInMemory = false;
// No image the decoder accepts (1000 x 1000 at most) comes near this; a larger block is a broken file.
constexpr std::size_t LargestBlock = 64u << 20;

bool writeScratch() {
    if (!tempFilePath[0]) return false;
    std::FILE* out = std::fopen(tempFilePath, "wb");
    if (!out && errno == ENOENT) {
        // The player's cache folder is made when first needed.
        const std::string path = tempFilePath;
        if (platform::makeFolderPath(path.substr(0, path.find_last_of('/') + 1))) out = std::fopen(tempFilePath, "wb");
    }
    if (!out) return false;
    bool ok = std::fwrite(block.data(), 1, block.size(), out) == block.size();
    if (std::fclose(out) != 0) ok = false;
    return ok;
}

}  // namespace

bool extractBlock(std::FILE* file, std::uint8_t key, bool turning) {
    std::int32_t length = 0;
    if (!file || !readInt32(file, length)) return false;
    std::size_t remaining = length > 0 ? static_cast<std::size_t>(length) : 0;
    if (remaining > LargestBlock) return false;
    block.clear();
    while (remaining > 0) {
        std::size_t want = remaining < ChunkSize ? remaining : ChunkSize;
        std::size_t got = std::fread(chunk, 1, want, file);
        if (got == 0) break;  // a short file ends the block early
        key = scrambleBytes(chunk, got, key, turning);
        block.insert(block.end(), chunk, chunk + got);
        remaining -= got;
    }
    blockInMemory = !writeScratch();
    if (!blockInMemory) block.clear();
    return true;
}

bool loadBlockImage(Surface& image) {
    return blockInMemory ? image.loadImageFromMemory(block.data(), block.size()) : image.loadImage(tempFilePath);
}

bool deckGeometryFits(const CardGeometry (&records)[4], int faceWidth, int faceHeight) {
    // Steps are negated, multiplied by pile counts and turned by the loader, the layouts and the view
    // flip: held to +-1000 like the sizes, none of that can overflow.
    auto step = [](std::int32_t v) { return v >= -1000 && v <= 1000; };
    for (const CardGeometry& g : records) {
        if (g.width < 1 || g.height < 1 || g.width > 1000 || g.height > 1000) return false;
        if (!step(g.dx1) || !step(g.dy1) || !step(g.dx2) || !step(g.dy2)) return false;
    }
    if (records[1].width > 100 || records[1].height > 100) return false;
    long gridW = 13L * (records[3].width + 1) - 1, gridH = 4L * (records[3].height + 1) - 1;
    return gridW <= faceWidth && gridH <= faceHeight;
}

namespace {

// Made when the deck loads, the tilted sheets still to be made from its faces.
bool tiltedPending = false;

bool turnedSheet(CardDeck& deck, int k) {
    const CardGeometry& g = deck.geometry[k];
    Surface& sheet = deck.cardSheets[k + 4];
    sheet.create((g.height + 1) * 13, (g.width + 1) * 4);
    if (sheet.empty()) return false;
    sheet.fill(White);
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 13; ++r)
            sheet.copyTurned(deck.cardSheets[k], r * (g.width + 1), s * (g.height + 1), g.width, g.height,
                             r * (g.height + 1), s * (g.width + 1), CounterClockwise);
    return true;
}

}  // namespace

CardGeometry turnedGeometry(const CardGeometry& g) {
    return CardGeometry{g.height, g.width, g.dy1, -g.dx1, g.dy2, -g.dx2, 0, 0};
}

bool makeTiltedSheets() {
    if (!tiltedPending) return !cardDeck.cardSheets[1].empty();
    tiltedPending = false;
    // Made from the upright faces, as when the deck loads, then turned as the view is.
    CardDeck work;
    for (int k = 0; k < StyleCount; ++k) work.geometry[k] = cardDeck.geometry[k];
    const Surface& faces = cardDeck.cardSheets[3];
    if (faces.empty()) return false;
    work.cardSheets[3].create(faces.width, faces.height);
    if (work.cardSheets[3].empty()) return false;
    bitBlt(work.cardSheets[3], 0, 0, faces.width, faces.height, &faces, 0, 0, Rop::SrcCopy);
    if (viewMode == 1) work.cardSheets[3].rotate(Half);
    if (!sampleCache.allocate()) return false;
    buildTiltedSheet(work, 1, 45.0);
    sampleCache.release();
    if (work.cardSheets[1].empty() || !turnedSheet(work, 1)) return false;
    for (int k : {1, 5}) {
        if (viewMode == 1) work.cardSheets[k].rotate(Half);
        cardDeck.cardSheets[k] = std::move(work.cardSheets[k]);
    }
    return true;
}

bool loadDeck(const char* path, bool full, int progressShare) {
    std::FILE* f = platform::openRegularStream(path);
    if (!f) return false;
    FileCloser closer{f};
    if (!readExactly(f, DeckMagic, sizeof DeckMagic)) {
        fileError("Invalid card file header!");
        return false;
    }
    if (!readExactly(f, DeckVersion, sizeof DeckVersion)) {
        fileError("Invalid card file version!");
        return false;
    }
    CardGeometry records[4] = {};
    for (CardGeometry& g : records) {
        std::int32_t v[8];
        for (std::int32_t& x : v)
            if (!readInt32(f, x)) {
                fileError("Invalid card file header!");
                return false;
            }
        g = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    }
    if (!full) return extractBlock(f, previewKey, false);

    PaintOff paintOff;
    int step = progressShare > 0 ? progressShare / (viewMode == 1 ? 6 : 7) : 0;
    auto advance = [&] {
        if (step > 0 && deckProgress) deckProgress(step);
    };

    // The new deck is built aside; the one in use stays whole until it is complete.
    CardDeck fresh;
    std::int32_t previewLength = 0;
    if (!readInt32(f, previewLength) || previewLength < 0 || std::fseek(f, previewLength, SEEK_CUR) != 0)
        return false;
    if (!extractBlock(f, faceKey, true) || !loadBlockImage(fresh.cardSheets[3])) return false;
    advance();

    if (!deckGeometryFits(records, fresh.cardSheets[3].width, fresh.cardSheets[3].height)) {
        fileError("Invalid card file header!");
        return false;
    }
    for (int k = 0; k < 4; ++k) fresh.geometry[k] = records[k];
    std::fclose(f);
    closer.f = nullptr;
    advance();

    // The tilted sheets wait until a tilted card is drawn (makeTiltedSheets); their geometry is set now.
    advance();

    fresh.geometry[5] = turnedGeometry(fresh.geometry[1]);
    fresh.geometry[7] = turnedGeometry(fresh.geometry[3]);
    if (!turnedSheet(fresh, 3)) return false;
    advance();
    advance();

    if (viewMode == 1) {
        for (Surface& sheet : fresh.cardSheets) sheet.rotate(Half);
        advance();
    }

    for (int k = 0; k < StyleCount; ++k) {
        cardDeck.geometry[k] = fresh.geometry[k];
        cardDeck.cardSheets[k] = std::move(fresh.cardSheets[k]);
    }
    tiltedPending = true;
    cardDeck.stdCardWidth = cardDeck.geometry[7].width;
    cardDeck.stdCardHeight = cardDeck.geometry[7].height;
    cardDeck.stdSlotWidth = cardDeck.stdCardWidth + 4;
    cardDeck.stdSlotHeight = cardDeck.stdCardHeight + 4;
    sharpart::deckLoaded(path);
    if (deckLoaded) deckLoaded(cardDeck);
    return true;
}

namespace {

// The cards each frame file is made for: the upright size its name gives, and the square the decks
// made for those cards tilt to (the deck tools' measure of the 45-degree card).
struct FrameCards {
    int width, height, tiltedSide;
};
constexpr FrameCards frameCards[FrameFileCount] = {{71, 110, 100}, {71, 106, 100}, {71, 96, 100}, {26, 36, 42},
                                                   {31, 46, 52},   {24, 32, 38},   {18, 24, 27}};
constexpr int FrameRows[] = {1, 3, 5, 7};
constexpr int FrameColumns = 6;

// The card size each used row is read at: the deck in use, or before the first deck the cards the
// file is made for (upright, tilted, upright turned, tilted turned).
void frameRowSizes(int index, int (&sizes)[StyleCount][2]) {
    for (auto& size : sizes) size[0] = size[1] = 0;
    if (!cardDeck.cardSheets[3].empty()) {
        for (int k : FrameRows) sizes[k][0] = cardDeck.geometry[k].width, sizes[k][1] = cardDeck.geometry[k].height;
        return;
    }
    const FrameCards& c = frameCards[index];
    sizes[1][0] = sizes[1][1] = sizes[5][0] = sizes[5][1] = c.tiltedSide;
    sizes[3][0] = sizes[7][1] = c.width;
    sizes[3][1] = sizes[7][0] = c.height;
}

struct Cell {
    long left, top, right, bottom;  // right and bottom exclusive
};

Cell cellAt(int pitch, int row, int column, const int (&size)[2]) {
    const int extra = column >= FrameFoundation ? 4 : 0;
    const long left = static_cast<long>(column) * pitch + 1, top = static_cast<long>(row) * pitch + 1;
    return Cell{left, top, left + size[0] + extra, top + size[1] + extra};
}

void plainFrames(Surface& image, int pitch, const int (&sizes)[StyleCount][2]);

}  // namespace

bool frameImageHolds(int imageW, int imageH, int pitch, const int (&sizes)[StyleCount][2]) {
    if (pitch < 1 || pitch > 1000) return false;
    Cell cells[4 * FrameColumns];
    int n = 0;
    for (int row : FrameRows) {
        if (sizes[row][0] <= 0 || sizes[row][1] <= 0) continue;
        for (int column = 0; column < FrameColumns; ++column) {
            const Cell c = cellAt(pitch, row, column, sizes[row]);
            if (c.right > imageW || c.bottom > imageH) return false;
            cells[n++] = c;
        }
    }
    // Each pixel belongs to one cell at most: a cell reaching into its neighbour is not held.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (cells[i].left < cells[j].right && cells[j].left < cells[i].right && cells[i].top < cells[j].bottom &&
                cells[j].top < cells[i].bottom)
                return false;
    return true;
}

bool loadFrames(int index) {
    if (index < 0 || index >= FrameFileCount) return false;
    char path[PathSize];
    if (!joinPath(path, deckFolder, frameFiles[index])) return false;
    std::FILE* f = platform::openRegularStream(path);
    if (!f) return false;
    FileCloser closer{f};
    if (!readExactly(f, FrameMagic, sizeof FrameMagic)) {
        fileError("Invalid frame file header!");
        return false;
    }
    if (!readExactly(f, FrameVersion, sizeof FrameVersion)) {
        fileError("Invalid frame file version!");
        return false;
    }
    std::int32_t pitch = 0, unused = 0;
    if (!readInt32(f, pitch)) return false;
    for (int i = 0; i < FrameUnusedInts; ++i)
        if (!readInt32(f, unused)) return false;
    if (!extractBlock(f, frameKey, true)) return false;
    std::fclose(f);
    closer.f = nullptr;

    int sizes[StyleCount][2];
    frameRowSizes(index, sizes);
    Surface image;
    const bool decoded = loadBlockImage(image);
    if (decoded && frameImageHolds(image.width, image.height, pitch, sizes)) {
        frameImage = std::move(image);
        framePitch = pitch;
        return true;
    }
    // Without a frame image cards would be drawn unmasked and empty places not at all: the frame in
    // use stays, and before there is one the program draws plain frames of its own.
    const std::string why = std::string(frameFiles[index]) + ": " +
                            (decoded ? "its image does not hold every cell at pitch " + std::to_string(pitch)
                                     : std::string("its image cannot be read"));
    if (!frameImage.empty()) {
        platform::logNote(why + ", the frame image in use is kept");
        return false;
    }
    int plainPitch = 0;
    for (int k : FrameRows) plainPitch = std::max({plainPitch, sizes[k][0] + 5, sizes[k][1] + 5});
    plainFrames(frameImage, plainPitch, sizes);
    framePitch = frameImage.empty() ? 0 : plainPitch;
    platform::logNote(why + ", plain frames drawn instead");
    return false;
}

namespace {

// Whether pixel (x, y) of a w x h cell lies on the card: upright rows cut one pixel off each corner
// diagonally; tilted rows hold the w x h card of the row's style 3 turned 45 degrees, cut to the cell.
bool onCard(int x, int y, int w, int h, bool tilted, int cardW, int cardH) {
    if (!tilted) return !(x + y < 2 || (w - 1 - x) + y < 2 || x + (h - 1 - y) < 2 || (w - 1 - x) + (h - 1 - y) < 2);
    const double cx = x + 0.5 - w / 2.0, cy = y + 0.5 - h / 2.0, c = 0.70710678118654752;
    const double u = (cx + cy) * c, v = (cy - cx) * c;
    return u * 2 > -cardW && u * 2 < cardW && v * 2 > -cardH && v * 2 < cardH;
}

// Pure white outside, black inside (column 1 and the place masks' inverse), and the shape's edge.
void plainCell(Surface& image, const Cell& cell, int column, bool tilted, int cardW, int cardH) {
    const int w = static_cast<int>(cell.right - cell.left), h = static_cast<int>(cell.bottom - cell.top);
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && onCard(x, y, w, h, tilted, cardW, cardH);
    };
    const Colour edgeOfPlace = rgb(160, 224, 160);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = in(x, y);
            const bool edge = inside && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1));
            Colour c = White;
            switch (column) {
                case FrameOutline:
                    c = edge ? Black : White;
                    break;
                case FrameMask:
                    c = inside ? Black : White;
                    break;
                case FrameEmpty:
                case FrameFoundation:
                    c = edge ? edgeOfPlace : Black;
                    break;
                default:  // the places' masks: the table shows through all but the edge
                    c = edge ? Black : White;
                    break;
            }
            image.setPixel(static_cast<int>(cell.left) + x, static_cast<int>(cell.top) + y, c);
        }
}

void plainFrames(Surface& image, int pitch, const int (&sizes)[StyleCount][2]) {
    image.create(FrameColumns * pitch + 1, StyleCount * pitch + 1);
    if (image.empty()) return;
    image.fill(White);
    for (int row : FrameRows) {
        if (sizes[row][0] <= 0 || sizes[row][1] <= 0) continue;
        // Row 5 is row 1 turned a quarter, so its card lies the other way.
        const bool tilted = row == 1 || row == 5;
        const int cardW = row == 5 ? sizes[3][1] : sizes[3][0], cardH = row == 5 ? sizes[3][0] : sizes[3][1];
        for (int column = 0; column < FrameColumns; ++column)
            plainCell(image, cellAt(pitch, row, column, sizes[row]), column, tilted, cardW, cardH);
    }
}

}  // namespace

Rect frameCell(int style, int column) {
    Rect r;
    if (style < 0 || style >= StyleCount) return r;
    int extra = column >= FrameFoundation ? 4 : 0;
    const CardGeometry& g = cardDeck.geometry[style];
    r.rectPlace(column * framePitch + 1, style * framePitch + 1, g.width + extra, g.height + extra,
                frameImage.width, frameImage.height);
    return r;
}

bool cardMaskHit(int style, int x, int y) {
    if (frameImage.empty() || style < 0 || style >= StyleCount) return true;
    Rect r = frameCell(style, FrameMask);
    int px = r.left + x, py = r.top + y;
    if (px < 0 || py < 0 || px >= frameImage.width || py >= frameImage.height) return true;
    return frameImage.pixelAt(px, py) != White;
}
