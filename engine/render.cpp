// SPDX-License-Identifier: GPL-3.0-or-later
// Table rendering: frames with their markers, cards with masks, faces, backs and outline, and showing.
#include "engine/render.h"

#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "engine/hooks.h"
#include "graphics/deck.h"
#include "graphics/program_files.h"
#include "graphics/screen.h"
#include "graphics/sharp.h"
#include "graphics/sharp_art.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "rules/rules.h"

Surface tableSurface;
Surface dragBackground;
Surface previewSurface;
Surface rankTokenImage;
Surface stockArrowImage;

namespace {

constexpr Colour Cyan = rgb(0, 255, 255);
constexpr int TokenSize = 23, TokenPitch = 24;
constexpr int ArrowWidth = 23, ArrowHeight = 21;
constexpr int ArrowMaskY = 1, OrangeArrowY = 23, BlueArrowY = 45;

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
    bool empty() const { return left >= right || top >= bottom; }
};

Box boxOf(const CardRect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

Box intersect(Box a, const Box& b) {
    if (b.left > a.left) a.left = b.left;
    if (b.top > a.top) a.top = b.top;
    if (b.right < a.right) a.right = b.right;
    if (b.bottom < a.bottom) a.bottom = b.bottom;
    return a;
}

// The place of a w x h cell of a sheet, turned with the sheet in the flipped view.
void cellOrigin(const Surface& sheet, int& sx, int& sy, int w, int h) {
    if (viewMode == 1) {
        sx = sheet.width - sx - w;
        sy = sheet.height - sy - h;
    }
}

// One pass of a picture: the w x h block of src at (sx, sy) onto (dx, dy) of dst, cut to the surface
// and to the clip box when clipping.
void put(Surface& dst, int dx, int dy, int w, int h, const Surface* src, int sx, int sy, Rop rop,
         const Box* clip) {
    if (!src || src->empty() || dst.empty()) return;
    Box b = intersect({dx, dy, dx + w, dy + h}, {0, 0, dst.width, dst.height});
    if (clip) b = intersect(b, *clip);
    if (b.empty()) return;
    bitBlt(dst, b.left, b.top, b.right - b.left, b.bottom - b.top, src, sx + b.left - dx, sy + b.top - dy,
           rop);
}

// Mask AND-ed, then picture OR-ed: both raster operations in one walk over the rows, which gives
// the same pixels as the two block copies one after the other (the mask and the picture are never the
// destination).
void putMasked(Surface& dst, int dx, int dy, int w, int h, const Surface* mask, int mx, int my,
               const Surface* pic, int px, int py, const Box* clip) {
    if (!mask || mask->empty() || !pic || pic->empty()) {
        put(dst, dx, dy, w, h, mask, mx, my, Rop::SrcAnd, clip);
        put(dst, dx, dy, w, h, pic, px, py, Rop::SrcPaint, clip);
        return;
    }
    if (dst.empty()) return;
    Box b = intersect({dx, dy, dx + w, dy + h}, {0, 0, dst.width, dst.height});
    if (clip) b = intersect(b, *clip);
    // Both sources must hold the block; where they do not, the platform's copies would read nothing.
    b = intersect(b, {dx - mx, dy - my, dx - mx + mask->width, dy - my + mask->height});
    b = intersect(b, {dx - px, dy - py, dx - px + pic->width, dy - py + pic->height});
    if (b.empty()) return;
    const std::size_t bytes = static_cast<std::size_t>(b.right - b.left) * 3;
    for (int y = b.top; y < b.bottom; ++y) {
        std::uint8_t* d = dst.pixels + static_cast<std::size_t>(y) * dst.stride + 3 * b.left;
        const std::uint8_t* m =
            mask->pixels + static_cast<std::size_t>(my + y - dy) * mask->stride + 3 * (mx + b.left - dx);
        const std::uint8_t* q =
            pic->pixels + static_cast<std::size_t>(py + y - dy) * pic->stride + 3 * (px + b.left - dx);
        std::size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t a, mm, pp;
            std::memcpy(&a, d + i, 8);
            std::memcpy(&mm, m + i, 8);
            std::memcpy(&pp, q + i, 8);
            a = (a & mm) | pp;
            std::memcpy(d + i, &a, 8);
        }
        for (; i < bytes; ++i) d[i] = static_cast<std::uint8_t>((d[i] & m[i]) | q[i]);
    }
    if (dst.hasSharp()) {
        const int w0 = b.right - b.left, h0 = b.bottom - b.top;
        sharpdraw::blitMasked(dst, b.left, b.top, w0, h0, mask, mx + b.left - dx, my + b.top - dy, pic, px + b.left - dx,
                              py + b.top - dy);
    }
}

const CardGeometry& geometryOf(int style) {
    static const CardGeometry none{};
    return style >= 0 && style < GeometryCount ? table.geometry[style] : none;
}

void drawTokenOrArrow(Surface& s, const Pile& p, int w, int h, const Box* clip) {
    if (p.marker == 1) {
        const Surface& img = rankTokenImage;
        if (img.empty()) return;
        int tx = 1, ty = 1;
        // Ranks beyond the King (Four Packages' 13 for an empty column) show the blank token too.
        if (p.baseRank >= 0 && p.baseRank <= 12 && p.emblemColour >= 0 && p.emblemColour <= 2) {
            tx = p.emblemColour * TokenPitch + 1;
            ty = 313 - p.baseRank * TokenPitch;
        }
        int mx = 25, my = 1;
        if (s.hasSharp()) sharpart::rankTokens(rankTokenImage, tx, ty, mx, my);
        cellOrigin(img, tx, ty, TokenSize, TokenSize);
        cellOrigin(img, mx, my, TokenSize, TokenSize);
        const int x = p.x - 2 + (w + 4 - TokenSize) / 2, y = p.y - 2 + (h + 4 - TokenSize) / 2;
        if (ty < 0 || ty + TokenSize > img.height || tx < 0 || tx + TokenSize > img.width) return;
        putMasked(s, x, y, TokenSize, TokenSize, &img, mx, my, &img, tx, ty, clip);
    } else if (p.marker == 0) {
        const Surface& img = stockArrowImage;
        if (img.empty()) return;
        const bool orange =
            p.count > 0 || (table.redealLimit != -1 && table.redealLimit - table.redealsUsed < 1);
        int ax = 1, ay = orange ? OrangeArrowY : BlueArrowY;
        int mx = 1, my = ArrowMaskY;
        if (s.hasSharp()) sharpart::stockArrows(stockArrowImage);
        cellOrigin(img, ax, ay, ArrowWidth, ArrowHeight);
        cellOrigin(img, mx, my, ArrowWidth, ArrowHeight);
        const int x = p.x + (w - ArrowWidth) / 2, y = p.y + (h - ArrowHeight) / 2;
        putMasked(s, x, y, ArrowWidth, ArrowHeight, &img, mx, my, &img, ax, ay, clip);
    }
}

void drawPileFrameBox(Surface& s, int pile, const Box* clip) {
    const Pile& p = table.piles[pile];
    const CardGeometry& g = geometryOf(p.style);
    const int w = g.width, h = g.height;
    if (s.hasSharp()) sharpart::frames(p.style);
    if (!frameImage.empty()) {
        if (p.marker == 1) {
            // The frame file keeps each empty-place picture left of its mask.
            const Rect pic = frameCell(p.style, FrameFoundation),
                       mask = frameCell(p.style, FrameFoundationMask);
            putMasked(s, p.x - 2, p.y - 2, w + 4, h + 4, &frameImage, mask.left, mask.top, &frameImage,
                      pic.left, pic.top, clip);
        } else {
            const Rect pic = frameCell(p.style, FrameEmpty), mask = frameCell(p.style, FrameEmptyMask);
            putMasked(s, p.x, p.y, w, h, &frameImage, mask.left, mask.top, &frameImage, pic.left, pic.top,
                      clip);
        }
    }
    drawTokenOrArrow(s, p, w, h, clip);
}

// The cyan outline on s's companion over the box x0..x1, y0..y1 (exclusive) of a card whose outline
// cell lies at ox, oy from it: where the frame art's outline is black, moved by the offset the
// masked drawing of the card is moved by.
void sharpOutlineBox(Surface& s, int x0, int y0, int x1, int y1, int ox, int oy, const Rect& outline, int style) {
    const sharpdraw::Box d = sharpdraw::of(s, x0, y0, x1, y1);
    if (d.empty()) return;
    Surface big = sharpdraw::plane(s);
    const Surface art = sharpdraw::plane(frameImage);
    const CardGeometry& g = geometryOf(style);
    const int offX = frameImage.sharpCol(ox + x0) - s.sharpCol(x0), offY = frameImage.sharpRow(oy + y0) - s.sharpRow(y0);
    const int firstCol = std::max(frameImage.sharpCol(outline.left), 0),
              lastCol = std::min(frameImage.sharpCol(outline.left + g.width), art.width) - 1;
    const int firstRow = std::max(frameImage.sharpRow(outline.top), 0),
              lastRow = std::min(frameImage.sharpRow(outline.top + g.height), art.height) - 1;
    if (firstCol > lastCol || firstRow > lastRow) return;
    // The columns whose art lies inside the cell read it directly; those past it repeat its edge.
    const int inL = std::clamp(firstCol - offX, d.left, d.right), inR = std::clamp(lastCol + 1 - offX, inL, d.right);
    for (int y = d.top; y < d.bottom; ++y) {
        const std::uint8_t* f = art.pixels + static_cast<std::ptrdiff_t>(std::clamp(y + offY, firstRow, lastRow)) * art.stride;
        std::uint8_t* p = big.pixels + static_cast<std::ptrdiff_t>(y) * big.stride;
        const auto paint = [&](int x, int col) {
            if (f[3 * col] != 0) return;
            p[3 * x] = static_cast<std::uint8_t>(blueOf(Cyan));
            p[3 * x + 1] = static_cast<std::uint8_t>(greenOf(Cyan));
            p[3 * x + 2] = static_cast<std::uint8_t>(redOf(Cyan));
        };
        for (int x = d.left; x < inL; ++x) paint(x, firstCol);
        // Between them the outline's few black pixels are found by a byte search over the row (a pixel
        // is black here when its first byte is 0; a 0 elsewhere in a pixel is passed over).
        const std::uint8_t* base = f + 3 * (inL + offX);
        const std::uint8_t* end = f + 3 * (inR + offX);
        for (const std::uint8_t* q = base; q < end;) {
            q = static_cast<const std::uint8_t*>(std::memchr(q, 0, static_cast<std::size_t>(end - q)));
            if (!q) break;
            const auto at = static_cast<int>(q - base);
            if (at % 3 == 0) paint(inL + at / 3, inL + at / 3 + offX);
            ++q;
        }
        for (int x = inR; x < d.right; ++x) paint(x, lastCol);
    }
}

void drawCardBox(Surface& s, const Card& c, const Box* clip) {
    const CardGeometry& g = geometryOf(c.style);
    const int w = g.width, h = g.height;
    if (w <= 0 || h <= 0 || s.empty()) return;
    // 1.
    Box b = intersect({c.x, c.y, c.x + w, c.y + h}, {0, 0, s.width, s.height});
    if (clip) b = intersect(b, *clip);
    if (b.empty()) return;
    // 2, 3: the card shape AND-ed, then the face or the back OR-ed.
    const Surface* sheet = nullptr;
    int sx = 0, sy = 0;
    const bool sharpToo = s.hasSharp();
    if (c.faceUp) {
        if (c.style == 1 || c.style == 5) makeTiltedSheets();
        if (sharpToo) sharpart::faces(c.style);
        sheet = &cardDeck.cardSheets[c.style];
        sx = c.rank * (w + 1);
        sy = c.suit * (h + 1);
    } else {
        sheet = &backSheets[c.style];
        if (c.style == 3 || c.style == 7) {
            int n = engineHost.backIndex ? engineHost.backIndex() : 0;
            if (n < 0 || n >= BackCount) n = 0;
            if (c.style == 7)
                makeLandscapeBack(n);
            else
                decodeBack(n);
            if (sharpToo) sharpart::back(c.style, n);
            sx = (n % 7) * (w + 1);
            sy = (n / 7) * (h + 1);
        }
    }
    // After the faces: the frames' art is drawn only with the faces' own.
    if (sharpToo) sharpart::frames(c.style);
    cellOrigin(*sheet, sx, sy, w, h);
    const Rect mask = frameCell(c.style, FrameMask);
    putMasked(s, c.x, c.y, w, h, frameImage.empty() ? nullptr : &frameImage, mask.left, mask.top, sheet, sx,
              sy, &b);
    // 4.
    if (c.moving && !frameImage.empty()) {
        const Rect outline = frameCell(c.style, FrameOutline);
        // The part of the box whose outline pixels lie inside the frame image; b lies inside s.
        const int ox = outline.left - c.x, oy = outline.top - c.y;
        const int x0 = std::max(b.left, -ox), x1 = std::min(b.right, frameImage.width - ox);
        const int y0 = std::max(b.top, -oy), y1 = std::min(b.bottom, frameImage.height - oy);
        // With the frames' art the outline is drawn at device pixels, where the art's outline is.
        const bool sharpOutline = sharpToo && frameImage.sharp && x0 < x1 && y0 < y1;
        if (sharpOutline) sharpOutlineBox(s, x0, y0, x1, y1, ox, oy, outline, c.style);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* f = frameImage.pixels + (oy + y) * frameImage.stride + 3 * (ox + x0);
            std::uint8_t* d = s.pixels + y * s.stride + 3 * x0;
            for (int x = x0; x < x1; ++x, f += 3, d += 3)
                if (f[0] == 0) {
                    d[0] = static_cast<std::uint8_t>(blueOf(Cyan));
                    d[1] = static_cast<std::uint8_t>(greenOf(Cyan));
                    d[2] = static_cast<std::uint8_t>(redOf(Cyan));
                    if (sharpToo && !sharpOutline) sharpdraw::fill(s, x, y, x + 1, y + 1, Cyan);
                }
        }
    }
}

void showPlayArea(int x, int y, int w, int h, bool now) {
    const platform::Window window = platform::mainWindow();
    if (play.quiet || !window || tableSurface.empty()) return;
    int ox = viewMode == 1 ? 22 : 0, oy = 0;
    if (engineHost.playAreaOrigin) engineHost.playAreaOrigin(&ox, &oy);
    Box b = intersect({x, y, x + w, y + h}, {0, 0, tableSurface.width, tableSurface.height});
    const platform::DrawContext dc = platform::windowDC(window);
    b = intersect(b, {-ox, -oy, dc.width - ox, dc.height - oy});
    if (b.empty()) return;
    // A copy to the screen, and to the sharp screen when it is on; the screen cuts what lies off it.
    Surface screen;
    viewScreen(screen);
    bitBlt(screen, dc.left + ox + b.left, dc.top + oy + b.top, b.right - b.left, b.bottom - b.top, &tableSurface,
           b.left, b.top, Rop::SrcCopy);
    const platform::Rect r{ox + b.left, oy + b.top, ox + b.right, oy + b.bottom};
    platform::invalidateRect(window, &r, false);
    if (now) {
        // The copy is on the screen already: the repaint must not copy the table once more.
        const bool paint = paintEnabled;
        paintEnabled = false;
        platform::updateWindow(window);
        paintEnabled = paint;
    }
}

void drawTableBox(Surface& s, const Box* clip, bool skipMoving) {
    sortPiles(false);
    SortEntry piles[MaxPiles];
    for (int i = 0; i < table.pileCount; ++i) piles[i] = table.pileList[i];
    sortCards(false);
    SortEntry cards[MaxCards];
    for (int i = 0; i < table.cardCount; ++i) cards[i] = table.cardList[i];
    for (int i = 0; i < table.pileCount; ++i) drawPileFrameBox(s, piles[i].index, clip);
    // Cards grouped by pile in one pass over the ordered list.
    int firstOf[MaxPiles];
    int next[MaxCards];
    int lastOf[MaxPiles];
    for (int p = 0; p < MaxPiles; ++p) firstOf[p] = lastOf[p] = -1;
    for (int i = 0; i < table.cardCount; ++i) {
        const int c = cards[i].index;
        const Card& card = table.cards[c];
        next[c] = -1;
        if (!card.dealt || card.pile < 0 || card.pile >= MaxPiles) continue;
        if (skipMoving && card.moving) continue;
        if (lastOf[card.pile] < 0)
            firstOf[card.pile] = c;
        else
            next[lastOf[card.pile]] = c;
        lastOf[card.pile] = c;
    }
    // A card that the next card of its pile covers exactly (same place and style, neither lifted) is
    // replaced pixel for pixel inside its shape and leaves its corners as they were: it is skipped.
    for (int i = 0; i < table.pileCount; ++i)
        for (int c = firstOf[piles[i].index]; c >= 0; c = next[c]) {
            const int n = next[c];
            const Card& a = table.cards[c];
            if (n >= 0) {
                const Card& b = table.cards[n];
                if (a.x == b.x && a.y == b.y && a.style == b.style && !a.moving && !b.moving) continue;
            }
            drawCardBox(s, a, clip);
        }
}

bool maskForTable(int style, int x, int y) {
    return cardMaskHit(style, x, y);
}

void newDealSound(const char* name) {
    playSound(name);
}

const bool installed = (installEngineHooks(), true);

}  // namespace

void installEngineHooks() {
    (void)installed;
    newDealHooks.playSound = newDealSound;
    newDealHooks.shufflePicture = shufflePicture;
    newDealHooks.drawPreview = drawPreview;
    newDealHooks.redrawTable = redrawTable;
    newDealHooks.startHistory = startHistory;
    setCardMask(maskForTable);
}

void copyDeckGeometry(const CardDeck& deck, Table& t) {
    for (int k = 0; k < StyleCount; ++k) t.geometry[k] = deck.geometry[k];
    t.cardW = deck.stdCardWidth;
    t.cardH = deck.stdCardHeight;
}

void takeDeckGeometry(const CardDeck& deck) {
    copyDeckGeometry(deck, table);
}

bool createTableSurfaces(int width, int height) {
    tableSurface.free();
    dragBackground.free();
    previewSurface.free();
    tableSurface.create(width, height);
    dragBackground.create(width, height);
    previewSurface.create(width, height);
    makeTableSharp();
    table.areaW = width;
    table.areaH = height;
    return !tableSurface.empty() && !dragBackground.empty() && !previewSurface.empty();
}

void makeTableSharp() {
    // The play area's place on the screen, so that its device pixels meet the screen's.
    int ox = viewMode == 1 ? 22 : 0, oy = 0;
    if (engineHost.playAreaOrigin) engineHost.playAreaOrigin(&ox, &oy);
    if (const platform::Window window = platform::mainWindow()) {
        const platform::DrawContext dc = platform::windowDC(window);
        ox += dc.left;
        oy += dc.top;
    }
    tableSurface.makeSharp(ox, oy);
    dragBackground.makeSharp(ox, oy);
}

bool loadTableImages() {
    const bool tokens = loadResourceBitmap(rankTokenImage, RankTokensResource);
    const bool arrows = loadResourceBitmap(stockArrowImage, StockArrowsResource);
    return tokens && arrows;
}

void freeTableSurfaces() {
    tableSurface.free();
    dragBackground.free();
    previewSurface.free();
    rankTokenImage.free();
    stockArrowImage.free();
}

bool onCardShape(int style, int x, int y) {
    return cardMaskHit(style, x, y);
}

Colour tableBackground() {
    return engineHost.background ? engineHost.background() : rgb(0, 128, 0);
}

void clearTable(Surface& s) {
    s.fill(tableBackground());
}

bool overlaps(const CardRect& a, const CardRect& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
    return a.x <= b.x + b.width - 1 && b.x <= a.x + a.width - 1 && a.y <= b.y + b.height - 1 &&
           b.y <= a.y + a.height - 1;
}

void rebuildBackgroundArea(const CardRect& area, bool (*skip)(int card)) {
    if (play.quiet) return;
    // Only the piles the area touches are drawn again, frames first, then their cards in z order.
    bool marked[MaxPiles] = {};
    for (int p = 0; p < table.pileCount; ++p)
        if (overlaps(pileRect(p), area)) marked[p] = true;
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (card.dealt && card.pile >= 0 && overlaps(cardRect(c), area)) marked[card.pile] = true;
    }
    bitBlt(dragBackground, 0, 0, dragBackground.width, dragBackground.height, &tableSurface, 0, 0,
           Rop::SrcCopy);
    clearRect(dragBackground, area.x, area.y, area.x + area.width - 1, area.y + area.height - 1);
    sortPiles(false);
    SortEntry piles[MaxPiles];
    for (int i = 0; i < table.pileCount; ++i) piles[i] = table.pileList[i];
    sortCards(false);
    SortEntry cards[MaxCards];
    for (int i = 0; i < table.cardCount; ++i) cards[i] = table.cardList[i];
    for (int i = 0; i < table.pileCount; ++i)
        if (marked[piles[i].index]) drawPileFrame(dragBackground, piles[i].index, area, false);
    for (int i = 0; i < table.pileCount; ++i) {
        const int p = piles[i].index;
        if (!marked[p]) continue;
        for (int k = 0; k < table.cardCount; ++k) {
            const int c = cards[k].index;
            const Card& card = table.cards[c];
            if (card.dealt && card.pile == p && !skip(c)) drawCard(dragBackground, card, area, false);
        }
    }
}

void clearRect(Surface& s, int left, int top, int right, int bottom) {
    s.fillRect(left, top, right, bottom, tableBackground());
}

void clearTableRect(int left, int top, int right, int bottom) {
    if (play.quiet) return;
    clearRect(tableSurface, left, top, right, bottom);
}

void drawPileFrame(Surface& s, int pile, const CardRect& clipRect, bool clip) {
    const Box b = boxOf(clipRect);
    drawPileFrameBox(s, pile, clip ? &b : nullptr);
}

void drawCard(Surface& s, Card card, const CardRect& clipRect, bool clip) {
    const Box b = boxOf(clipRect);
    drawCardBox(s, card, clip ? &b : nullptr);
}

void drawCardOnTable(const Card& card) {
    if (play.quiet) return;
    drawCardBox(tableSurface, card, nullptr);
}

void drawTableOn(Surface& s, const CardRect& clipRect, bool clip, bool skipMoving) {
    const Box b = boxOf(clipRect);
    drawTableBox(s, clip ? &b : nullptr, skipMoving);
}

void restoreFromDragBackground(const CardRect& r) {
    if (play.quiet || r.width <= 0 || r.height <= 0) return;
    put(tableSurface, r.x, r.y, r.width, r.height, &dragBackground, r.x, r.y, Rop::SrcCopy, nullptr);
}

void drawInverted(int card) {
    const Card& c = table.cards[card];
    const CardGeometry& g = geometryOf(c.style);
    if (c.style == 1 || c.style == 5) makeTiltedSheets();
    const Surface& sheet = cardDeck.cardSheets[c.style];
    if (play.quiet || tableSurface.empty() || sheet.empty()) return;
    int sx = c.rank * (g.width + 1), sy = c.suit * (g.height + 1);
    cellOrigin(sheet, sx, sy, g.width, g.height);
    const Rect mask = frameCell(c.style, FrameMask);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            if (!frameImage.empty()) {
                const int mx = mask.left + x, my = mask.top + y;
                if (mx < 0 || my < 0 || mx >= frameImage.width || my >= frameImage.height) continue;
                if (frameImage.pixels[my * frameImage.stride + 3 * mx] != 0) continue;
            }
            const Colour f = sheet.pixelAt(sx + x, sy + y);
            tableSurface.setPixel(c.x + x, c.y + y, rgb(255 - redOf(f), 255 - greenOf(f), 255 - blueOf(f)));
        }
}

CardRect redrawPile(int pile, bool clear) {
    if (play.quiet) return {0, 0, 0, 0};
    const CardRect base = pileRect(pile);
    if (clear) clearTableRect(base.x, base.y, base.x + base.width - 1, base.y + base.height - 1);
    drawPileFrameBox(tableSurface, pile, nullptr);
    CardRect covered = base;
    const Pile& p = table.piles[pile];
    if (p.fan == 0) {
        const int top = topCard(pile);
        if (top >= 0) {
            drawCardOnTable(table.cards[top]);
            covered = unite(covered, cardRect(top));
        }
        return covered;
    }
    sortCards(false);
    SortEntry cards[MaxCards];
    for (int i = 0; i < table.cardCount; ++i) cards[i] = table.cardList[i];
    for (int i = 0; i < table.cardCount; ++i) {
        const int c = cards[i].index;
        const Card& card = table.cards[c];
        if (!card.dealt || card.pile != pile) continue;
        if (p.fan == 5 && card.order % 20 != 0) continue;
        drawCardOnTable(card);
        covered = unite(covered, cardRect(c));
    }
    return covered;
}

void redrawTable() {
    if (play.quiet) return;
    if (!tableSurface.empty()) {
        clearTable(tableSurface);
        drawTableBox(tableSurface, nullptr, false);
        if (engineHost.dealButtonShown && engineHost.dealButtonShown() && engineHost.drawDealButton)
            engineHost.drawDealButton();
    }
    showTable();
}

void showRect(int x, int y, int width, int height, bool now) {
    showPlayArea(x, y, width, height, now);
}

void showTable() {
    showPlayArea(0, 0, tableSurface.width, tableSurface.height, true);
}

void drawPreview() {
    if (previewSurface.empty()) return;
    clearTable(previewSurface);
    drawTableBox(previewSurface, nullptr, false);
}
