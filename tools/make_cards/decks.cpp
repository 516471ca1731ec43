// SPDX-License-Identifier: GPL-3.0-or-later
// The decks we ship: their looks, their geometry records, and the face sheet and preview they make.
#include "tools/make_cards/decks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "tools/cardkit/card_shape.h"
#include "tools/cardkit/text.h"
#include "tools/make_cards/figures.h"
#include "tools/cardkit/tilted_shape.h"

namespace cards {

namespace {

constexpr Colour kRoyalRed = rgb(204, 18, 34);
constexpr Colour kInk = rgb(22, 22, 30);

// Pip centres of the rank's body, in card pixels (continuous), for ranks 2..10 of a 31 x 46 card:
// three rows for 2 to 8, four (closer, with smaller pips) for 9 and 10, all clear of both indexes.
struct Pip {
    double x, y;
};
std::vector<Pip> pipPlaces(int rank) {
    const double L = 8.5, C = 15.5, R = 22.5;
    const double top = 12.0, bottom = 34.0, mid = 23.0;
    const double top4 = 11.4, bottom4 = 34.6, q1 = top4 + (bottom4 - top4) / 3, q2 = top4 + 2 * (bottom4 - top4) / 3;
    switch (rank + 1) {
    case 2: return {{C, top}, {C, bottom}};
    case 3: return {{C, top}, {C, mid}, {C, bottom}};
    case 4: return {{L, top}, {R, top}, {L, bottom}, {R, bottom}};
    case 5: return {{L, top}, {R, top}, {C, mid}, {L, bottom}, {R, bottom}};
    case 6: return {{L, top}, {R, top}, {L, mid}, {R, mid}, {L, bottom}, {R, bottom}};
    case 7: return {{L, top}, {R, top}, {C, (top + mid) / 2}, {L, mid}, {R, mid}, {L, bottom}, {R, bottom}};
    case 8:
        return {{L, top}, {R, top}, {C, (top + mid) / 2}, {L, mid}, {R, mid}, {C, (mid + bottom) / 2},
                {L, bottom}, {R, bottom}};
    case 9:
        return {{L, top4}, {R, top4}, {L, q1}, {R, q1}, {C, mid}, {L, q2}, {R, q2}, {L, bottom4}, {R, bottom4}};
    default:
        return {{L, top4}, {R, top4}, {C, (top4 + q1) / 2}, {L, q1}, {R, q1}, {L, q2}, {R, q2},
                {C, (q2 + bottom4) / 2}, {L, bottom4}, {R, bottom4}};
    }
}

// The pixel index: rank glyph at the top left with its suit mark beside it, both inside the strip
// a fanned pile leaves visible; turned a half turn at the bottom right. Places in card pixels, the
// card painted `scale` times larger.
void drawIndex(Surface& card, const Sprite& glyph, const Sprite& mark, int x, int top, Colour ink,
               bool turnedCopy = true, int scale = 1) {
    auto one = [ink](char) { return ink; };
    int sx = x + glyph.width() + 1;
    drawSpriteAt(card, glyph, x, top, one, false, scale);
    drawSpriteAt(card, mark, sx, top, one, false, scale);
    if (!turnedCopy) return;
    drawSpriteAt(card, glyph, kCardW - x - glyph.width(), kCardH - top - glyph.height(), one, true, scale);
    drawSpriteAt(card, mark, kCardW - sx - mark.width(), kCardH - top - mark.height(), one, true, scale);
}

// A card pixel painted scale times larger.
void block(Surface& card, int x, int y, Colour c, int scale) {
    card.fillRect(x * scale, y * scale, (x + 1) * scale - 1, (y + 1) * scale - 1, c);
}

// White index on a tab of the suit's colour across the top strip (and the bottom one, turned).
void drawTabIndex(Surface& card, int rank, int suit, Colour tab, Colour ink, int scale) {
    const int tabW = 16, tabH = 8;
    for (int y = 0; y < tabH; ++y)
        for (int x = 0; x < tabW; ++x)
            if (!(x == tabW - 1 && y == tabH - 1)) {  // rounded toward the middle of the card
                block(card, 1 + x, y, tab, scale);
                block(card, kCardW - 2 - x, kCardH - 1 - y, tab, scale);
            }
    drawIndex(card, rankGlyph(rank), smallSuit(suit), 2, 1, ink, true, scale);
}

void drawPips(Surface& card, int rank, int suit, Colour ink, int scale) {
    const double f = scale;
    if (rank == 0) {
        bool spade = suit == 3;
        double hw = spade ? 8.5 : 7.0, hh = spade ? 9.5 : 8.0;
        paintSuit(card, suit, 15.5 * f, 23.0 * f, hw * f, hh * f, ink);
        if (spade) {  // the Ace of spades carries a ring round its pip
            paintShape(card, 4 * f, 10 * f, 27 * f, 36 * f, ink, [f](double x, double y) {
                double dx = (x / f - 15.5) / 11.0, dy = (y / f - 23.0) / 12.5;
                double d = dx * dx + dy * dy;
                return d <= 1.0 && d >= 0.86;
            });
        }
        return;
    }
    bool crowded = rank >= 8;
    double halfW = crowded ? 3.0 : 3.4, halfH = crowded ? 3.3 : 3.8;
    for (const Pip& p : pipPlaces(rank))
        paintSuit(card, suit, p.x * f, p.y * f, halfW * f, halfH * f, ink, p.y > 23.5);
}

CourtColours courtColours(const DeckDesign& d, int rank, int suit) {
    static const Colour hair[3] = {rgb(120, 72, 30), rgb(214, 170, 60), rgb(176, 176, 186)};  // J, Q, K
    CourtColours colours;
    colours.robe = d.courtRobe[static_cast<size_t>(suit)];
    colours.robeShade = cardkit::shade(colours.robe, 0.7);
    colours.second = d.courtSecond[static_cast<size_t>(suit)];
    colours.hair = hair[rank - 10];
    colours.outline = kInk;
    return colours;
}

void drawCourt(Surface& card, const DeckDesign& d, int rank, int suit, int boxTop, int scale) {
    const int boxX = 5, boxW = kFigureWidth + 2, boxH = kFigureHeight + 2;
    Colour ink = d.suitColour[static_cast<size_t>(suit)];
    auto box = [&](int l, int t, int r, int b, Colour c) {
        card.fillRect(l * scale, t * scale, (r + 1) * scale - 1, (b + 1) * scale - 1, c);
    };
    box(boxX, boxTop, boxX + boxW - 1, boxTop + boxH - 1, ink);
    box(boxX + 1, boxTop + 1, boxX + boxW - 2, boxTop + boxH - 2, d.courtPanel);
    CourtColours colours = courtColours(d, rank, suit);
    drawSpriteAt(card, courtFigure(rank), boxX + 1, boxTop + 1, [&](char c) { return figureColour(c, colours); }, false,
                 scale);
}

// A font the art cannot do without: the build stops rather than ship cards missing their ranks. Each
// size is opened once.
const cardkit::Font& requiredFont(int size, int weight) {
    static std::map<std::pair<int, int>, std::unique_ptr<cardkit::Font>> opened;
    std::unique_ptr<cardkit::Font>& font = opened[{size, weight}];
    if (font) return *font;
    font = std::make_unique<cardkit::Font>(size, weight);
    if (!font->ok()) {
        std::fprintf(stderr, "make_cards: cannot open DejaVu Sans%s at %d pixels\n",
                     weight > 500 ? " Bold" : "", size);
        std::exit(1);
    }
    return *font;
}

void drawJumboBody(Surface& card, const DeckDesign& d, int rank, int suit, int scale) {
    const cardkit::Font& font = requiredFont(21 * scale, 700);
    Colour ink = d.suitColour[static_cast<size_t>(suit)];
    const char* name = rankName(rank);
    int width = font.measure(name);
    // Court letters sit higher, to leave room for the figure's head beneath.
    font.draw(card, (kCardW * scale - width) / 2 + (rank == 9 ? 0 : scale), (rank >= 10 ? 25 : 27) * scale, name, ink);
    if (rank >= 10) {
        // Head and shoulders of the court figure under the big letter.
        CourtColours colours = courtColours(d, rank, suit);
        Sprite head = courtFigure(rank);
        head.rows.resize(15);
        drawSpriteAt(card, head, (kCardW - kFigureWidth) / 2, 30, [&](char c) { return figureColour(c, colours); }, false,
                     scale);
        return;
    }
    paintSuit(card, suit, 15.5 * scale, 36.5 * scale, 6.5 * scale, 7.0 * scale, ink);
}

}  // namespace

const std::vector<DeckDesign>& shippedDecks() {
    static const std::vector<DeckDesign> decks = {
        // The classic deck: red and black, small crisp index, pips, court figures in frames.
        {"royal.crp", IndexLook::Classic, BodyLook::Pips, rgb(255, 255, 255), rgb(24, 24, 30),
         {kRoyalRed, kRoyalRed, kInk, kInk},
         {rgb(198, 32, 40), rgb(168, 20, 64), rgb(40, 62, 150), rgb(40, 40, 58)},
         {rgb(36, 116, 64), rgb(40, 62, 150), rgb(198, 32, 40), rgb(122, 52, 150)},
         rgb(250, 240, 214), 17, 8, 12, 3},
        // Large print: a bold index and the rank again, big, on the card.
        {"jumbo.crp", IndexLook::Large, BodyLook::Jumbo, rgb(255, 255, 255), rgb(0, 0, 0),
         {rgb(214, 0, 24), rgb(214, 0, 24), rgb(0, 0, 0), rgb(0, 0, 0)},
         {rgb(214, 0, 24), rgb(168, 20, 64), rgb(30, 40, 120), rgb(40, 40, 58)},
         {rgb(232, 186, 40), rgb(232, 186, 40), rgb(232, 186, 40), rgb(232, 186, 40)},
         rgb(255, 255, 255), 19, 9, 0, 1},
        // Four colours, each suit its own, on a tab that fanned piles show as a coloured band.
        {"fourcolour.crp", IndexLook::Tab, BodyLook::Pips, rgb(253, 250, 240), rgb(72, 72, 80),
         {rgb(222, 104, 0), rgb(206, 20, 44), rgb(0, 132, 70), rgb(28, 28, 40)},
         {rgb(222, 104, 0), rgb(206, 20, 44), rgb(0, 132, 70), rgb(52, 52, 70)},
         {rgb(120, 40, 140), rgb(40, 90, 170), rgb(200, 150, 30), rgb(190, 30, 40)},
         rgb(255, 255, 255), 17, 8, 11, 0},
    };
    return decks;
}

std::array<CardGeometry, 4> deckGeometry(const DeckDesign& design) {
    CardGeometry upright{kCardW, kCardH, design.step1, 0, 0, design.step2, 0, 0};
    CardGeometry tilted = cardkit::tiltedGeometry(upright, cardkit::tiltedSize(kCardW, kCardH));
    return {tilted, tilted, upright, upright};
}

Surface drawFace(const DeckDesign& d, int rank, int suit, int scale) {
    const int w = kCardW * scale, h = kCardH * scale;
    Surface card = cardkit::filled(w, h, d.face);
    Colour ink = d.suitColour[static_cast<size_t>(suit)];
    if (d.body == BodyLook::Jumbo) {
        drawJumboBody(card, d, rank, suit, scale);
    } else if (rank >= 10) {
        drawCourt(card, d, rank, suit, 9, scale);
    } else {
        drawPips(card, rank, suit, ink, scale);
    }
    switch (d.index) {
    case IndexLook::Classic: drawIndex(card, rankGlyph(rank), smallSuit(suit), 2, 1, ink, true, scale); break;
    // The large-print body repeats the rank big, so the index is not repeated at the bottom.
    case IndexLook::Large: drawIndex(card, largeRankGlyph(rank), largeSuit(suit), 2, 1, ink, false, scale); break;
    case IndexLook::Tab:
        drawTabIndex(card, rank, suit, ink, White, scale);
        break;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (cardkit::onCardBorderAt(x, y, w, h, scale)) card.setPixel(x, y, d.border);
    cardkit::blackenCornersAt(card, 0, 0, w, h, scale);
    return card;
}

Surface drawFaceSheet(const DeckDesign& d, int scale) {
    // The gaps between cells are white, like the sheets the game turns.
    Surface sheet = cardkit::filled(((kCardW + 1) * cardkit::kRanks - 1) * scale,
                                    ((kCardH + 1) * cardkit::kSuits - 1) * scale, White);
    for (int s = 0; s < cardkit::kSuits; ++s)
        for (int r = 0; r < cardkit::kRanks; ++r) {
            Surface face = drawFace(d, r, s, scale);
            bitBlt(sheet, cardkit::cellX(r, kCardW) * scale, cardkit::cellY(s, kCardH) * scale, face.width,
                   face.height, &face, 0, 0, Rop::SrcCopy);
        }
    return sheet;
}

cardkit::DeckFile makeDeck(const DeckDesign& d) {
    cardkit::DeckFile deck;
    deck.geometry = deckGeometry(d);
    deck.preview = cardkit::encodePng(drawFace(d, d.previewRank, d.previewSuit));
    deck.faces = cardkit::encodePng(drawFaceSheet(d));
    return deck;
}

}  // namespace cards
