// tarvik-contact-sheet: pictures of every deck in a cards folder (the sheets the game builds from it,
// and a dealt table in the player's view) and of the 70 card backs, for anyone to look at.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/cardkit/card_files.h"
#include "tools/cardkit/card_shape.h"
#include "tools/cardkit/png_io.h"
#include "tools/cardkit/text.h"

using namespace cardkit;

namespace {

constexpr Rgb kTable = rgb(0, 128, 0);  // the game's default background
constexpr Rgb kPaper = rgb(232, 232, 226);
constexpr Rgb kLabel = rgb(30, 30, 36);

// One loaded cards folder.
struct Cards {
    Image frame;
    int pitch = 0;
    Image backs;
};

// A cell of the frame image: row = style, column = shape.
struct FrameCell {
    const Cards& cards;
    int row, column;
    Rgb at(int x, int y) const { return cards.frame.at(column * cards.pitch + 1 + x, row * cards.pitch + 1 + y); }
};

// Mask AND, then picture OR, as the table draws cards and places.
void drawMasked(Image& dst, int dx, int dy, const Image& pic, int px, int py, const FrameCell& mask, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!dst.inside(dx + x, dy + y)) continue;
            Rgb m = mask.at(x, y), p = pic.at(px + x, py + y), d = dst.at(dx + x, dy + y);
            dst.set(dx + x, dy + y,
                    Rgb{static_cast<std::uint8_t>((d.r & m.r) | p.r), static_cast<std::uint8_t>((d.g & m.g) | p.g),
                        static_cast<std::uint8_t>((d.b & m.b) | p.b)});
        }
}

// Every card of a sheet, each drawn with its style's mask on the table colour.
Image tableSheet(const Cards& cards, const Image& sheet, const CardGeometry& g, int style) {
    Image out(sheet.width, sheet.height, kTable);
    FrameCell mask{cards, style, 1};
    for (int s = 0; s < kSuits; ++s)
        for (int r = 0; r < kRanks; ++r) {
            int x = cellX(r, g.width), y = cellY(s, g.height);
            drawMasked(out, x, y, sheet, x, y, mask, g.width, g.height);
        }
    return out;
}

// The suit of the k-th card of a run built down in alternate colours from firstSuit.
int alternateSuit(int firstSuit, int k) {
    bool red = (firstSuit < 2) == (k % 2 == 0);
    int pick = (firstSuit + k / 2) % 2;
    return red ? pick : 2 + pick;
}

// A Klondike table in the middle of a game, drawn on the 218 x 320 play area as the game lays it
// out (style 7, the deck's steps, face-down steps halved), then turned as the player holds it.
Image dealtTable(const Cards& cards, const GameSheets& gs) {
    Image area(218, 320, kTable);
    const CardGeometry& g = gs.geometry[7];
    FrameCell mask{cards, 7, 1};
    Image backsLandscape(329, 320, kWhite);
    for (int n = 0; n < 70; ++n) {
        Image b = turnedCounterClockwise(cards.backs.crop(32 * (n % 7), 47 * (n / 7), 31, 46));
        backsLandscape.blit(b, 0, 0, b.width, b.height, 47 * (n % 7), 32 * (n / 7));
    }
    auto face = [&](int x, int y, int rank, int suit) {
        drawMasked(area, x, y, gs.sheets[7], cellX(rank, g.width), cellY(suit, g.height), mask, g.width, g.height);
    };
    auto back = [&](int x, int y, int n) {
        drawMasked(area, x, y, backsLandscape, 47 * (n % 7), 32 * (n / 7), mask, g.width, g.height);
    };
    // Stock (a face-down card), waste, four foundations: two started, two empty.
    back(3, 274, 0);
    face(3, 239, 7, 2);
    const Image slotPic = cards.frame.crop(4 * cards.pitch + 1, 7 * cards.pitch + 1, g.width + 4, g.height + 4);
    for (int i = 0; i < 4; ++i) {
        int y = 145 - 43 * i;
        if (i < 2) face(5, y, i == 0 ? 3 : 1, i == 0 ? 1 : 3);
        else drawMasked(area, 3, y - 2, slotPic, 0, 0, FrameCell{cards, 7, 5}, g.width + 4, g.height + 4);
    }
    // Seven tableau piles: face-down cards with half steps, then face-up runs.
    const int downX = g.step2X / 2;
    struct Run {
        int down, firstRank, count, firstSuit;
    };
    const Run runs[7] = {{0, 12, 13, 3}, {1, 9, 4, 1}, {0, -1, 0, 0}, {3, 12, 13, 0}, {4, 5, 3, 2}, {5, 11, 2, 1}, {6, 0, 1, 0}};
    for (int p = 0; p < 7; ++p) {
        int x = 64, y = 274 - 43 * p;
        const Run& run = runs[p];
        if (run.down == 0 && run.count == 0) {
            Image pic = cards.frame.crop(2 * cards.pitch + 1, 7 * cards.pitch + 1, g.width, g.height);
            drawMasked(area, x, y, pic, 0, 0, FrameCell{cards, 7, 3}, g.width, g.height);
            continue;
        }
        for (int d = 0; d < run.down; ++d, x += downX) back(x, y, p * 7 + 3);
        for (int k = 0; k < run.count; ++k, x += g.step2X)
            face(x, y, run.firstRank - k, alternateSuit(run.firstSuit, k));
    }
    return turnedClockwise(area);
}

void label(Image& img, const Font& font, int x, int baseline, const std::string& text) {
    font.draw(img, x, baseline, text, kLabel);
}

std::string geometryText(const CardGeometry& g) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d x %d, steps (%d, %d) and (%d, %d)", g.width, g.height, g.step1X, g.step1Y,
                  g.step2X, g.step2Y);
    return buf;
}

// The picture of one deck: preview, the four sheets the game builds, and a dealt table.
bool deckSheet(const Cards& cards, const std::string& path, const std::string& out, int scale) {
    std::string name = std::filesystem::path(path).filename().string();
    auto file = readFile(path);
    DeckFile deck;
    std::string error;
    if (!file || !decodeDeck(*file, deck, error)) {
        std::fprintf(stderr, "tarvik-contact-sheet: %s: %s\n", name.c_str(), file ? error.c_str() : "cannot read");
        return false;
    }
    auto faces = decodeImage(deck.faces);
    auto preview = decodeImage(deck.preview);
    if (!faces || !preview) {
        std::fprintf(stderr, "tarvik-contact-sheet: %s: an image block does not decode\n", name.c_str());
        return false;
    }
    GameSheets gs = buildGameSheets(*faces, deck.geometry, cards.frame, cards.pitch);
    Image table = dealtTable(cards, gs);

    const Font title(fontPath("DejaVuSans-Bold.ttf"), 22), text(fontPath("DejaVuSans.ttf"), 15);
    const int pad = 12 * scale / 2, head = 44, sub = 26;
    struct Piece {
        Image image;
        std::string caption;
    };
    std::vector<Piece> pieces;
    pieces.push_back({tableSheet(cards, gs.sheets[3], gs.geometry[3], 3), "style 3, faces as stored: " + geometryText(gs.geometry[3])});
    pieces.push_back({tableSheet(cards, gs.sheets[7], gs.geometry[7], 7), "style 7, the ordinary table card: " + geometryText(gs.geometry[7])});
    pieces.push_back({tableSheet(cards, gs.sheets[1], gs.geometry[1], 1), "style 1, turned 45 degrees: " + geometryText(gs.geometry[1])});
    pieces.push_back({tableSheet(cards, gs.sheets[5], gs.geometry[5], 5), "style 5: " + geometryText(gs.geometry[5])});

    int width = 0, height = head;
    for (const Piece& p : pieces) {
        width = std::max(width, p.image.width * scale);
        height += sub + p.image.height * scale + pad;
    }
    int tableRow = sub + table.height * scale + pad;
    width = std::max(width, table.width * scale + preview->width * scale + 3 * pad);
    width += 2 * pad;
    height += tableRow + pad;
    Image sheet(width, height, kPaper);
    label(sheet, title, pad, 30, name + "  -  " + std::to_string(faces->width) + " x " + std::to_string(faces->height) + " face image");
    int y = head;
    label(sheet, text, pad, y + 18, "a Klondike table as the player sees it (default green)");
    label(sheet, text, pad + table.width * scale + pad, y + 18, "preview");
    y += sub;
    Image big = table.enlarged(scale);
    sheet.blit(big, 0, 0, big.width, big.height, pad, y);
    Image pv = Image(preview->width, preview->height, kPaper);
    drawMasked(pv, 0, 0, *preview, 0, 0, FrameCell{cards, 3, 1}, preview->width, preview->height);
    pv = pv.enlarged(scale);
    sheet.blit(pv, 0, 0, pv.width, pv.height, pad + big.width + pad, y);
    y += big.height + pad;
    for (const Piece& p : pieces) {
        label(sheet, text, pad, y + 18, p.caption);
        y += sub;
        Image e = p.image.enlarged(scale);
        sheet.blit(e, 0, 0, e.width, e.height, pad, y);
        y += e.height + pad;
    }
    return writePng(out, sheet);
}

bool backsSheet(const Cards& cards, const std::string& out, int scale) {
    const Font title(fontPath("DejaVuSans-Bold.ttf"), 22), small(fontPath("DejaVuSans.ttf"), 12);
    const int pad = 12, head = 44, cellW = 31 * scale + 14, cellH = 46 * scale + 22;
    Image sheet(2 * pad + 7 * cellW, head + 10 * cellH + pad, kPaper);
    label(sheet, title, pad, 30, "backs.dat  -  the 70 card backs");
    FrameCell mask{cards, 3, 1};
    for (int n = 0; n < 70; ++n) {
        Image card(31, 46, kTable);
        drawMasked(card, 0, 0, cards.backs, 32 * (n % 7), 47 * (n / 7), mask, 31, 46);
        Image e = card.enlarged(scale);
        int x = pad + (n % 7) * cellW, y = head + (n / 7) * cellH;
        sheet.blit(e, 0, 0, e.width, e.height, x, y);
        label(sheet, small, x, y + e.height + 14, std::to_string(n));
    }
    return writePng(out, sheet);
}

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: tarvik-contact-sheet [--scale N] CARDS_FOLDER OUTPUT_FOLDER\n"
                 "Draws every deck (*.crp) of CARDS_FOLDER as the game builds it - the sheets of styles\n"
                 "3, 7, 1 and 5 and a dealt Klondike table in the player's view - into OUTPUT_FOLDER/NAME.png,\n"
                 "and the 70 backs of backs.dat into OUTPUT_FOLDER/backs.png. The frame file\n"
                 "fr-31-46.frm of CARDS_FOLDER gives the card shapes. Pictures are enlarged N times\n"
                 "(default 3, nearest neighbour).\n");
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 3;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            usage(stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            scale = std::atoi(argv[++i]);
            if (scale < 1 || scale > 8) {
                std::fprintf(stderr, "tarvik-contact-sheet: --scale takes 1 to 8\n");
                return 2;
            }
            continue;
        }
        args.push_back(argv[i]);
    }
    if (args.size() != 2) {
        usage(stderr);
        return 2;
    }
    std::filesystem::path folder = args[0], outFolder = args[1];
    Cards cards;
    std::string error;
    FrameFile frames;
    auto frameBytes = readFile((folder / "fr-31-46.frm").string());
    std::optional<Image> frameImage;
    if (!frameBytes || !decodeFrames(*frameBytes, frames, error) || !(frameImage = decodeImage(frames.image))) {
        std::fprintf(stderr, "tarvik-contact-sheet: cannot use %s/fr-31-46.frm\n", folder.string().c_str());
        return 1;
    }
    cards.frame = *frameImage;
    cards.pitch = frames.pitch;
    auto backBytes = readFile((folder / "backs.dat").string());
    std::optional<Image> backs;
    if (backBytes) backs = decodeImage(*backBytes);
    cards.backs = backs ? *backs : Image(224, 470, rgb(40, 60, 140));

    std::error_code ec;
    std::filesystem::create_directories(outFolder, ec);
    std::vector<std::filesystem::path> decks;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".crp") decks.push_back(entry.path());
    std::sort(decks.begin(), decks.end());
    bool ok = true;
    for (const auto& d : decks)
        ok = deckSheet(cards, d.string(), (outFolder / (d.stem().string() + ".png")).string(), scale) && ok;
    if (backs) ok = backsSheet(cards, (outFolder / "backs.png").string(), scale) && ok;
    else {
        std::fprintf(stderr, "tarvik-contact-sheet: no readable backs.dat\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
