// SPDX-License-Identifier: GPL-3.0-or-later
// Drag and drop: lifting a group, dragging it over the table, dropping it, deselecting, panning.
#include "engine/engine.h"
#include "engine/hooks.h"
#include "engine/render.h"

namespace {

constexpr int NearDistance = 20;

int absolute(int v) {
    return v < 0 ? -v : v;
}

CardRect dragRect() {
    return {play.dragLeft, play.dragTop, play.dragRight - play.dragLeft + 1,
            play.dragBottom - play.dragTop + 1};
}

void setDragRect(const CardRect& r) {
    play.dragLeft = r.x;
    play.dragTop = r.y;
    play.dragRight = r.x + r.width - 1;
    play.dragBottom = r.y + r.height - 1;
}

CardRect movingRect() {
    CardRect r{0, 0, 0, 0};
    for (int c = 0; c < table.cardCount; ++c)
        if (table.cards[c].moving) r = unite(r, cardRect(c));
    return r;
}

}  // namespace

CardRect unite(CardRect a, CardRect b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int left = a.x < b.x ? a.x : b.x;
    const int top = a.y < b.y ? a.y : b.y;
    const int right = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
    const int bottom = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
    return {left, top, right - left, bottom - top};
}

void buildDragBackground() {
    const CardRect area = movingRect();
    setDragRect(area);
    if (tableSurface.empty() || dragBackground.empty()) return;
    // The piles the group covers are drawn again without it.
    rebuildBackgroundArea(area, [](int c) { return table.cards[c].moving != 0; });
}

void lift(int x, int y) {
    const int s = play.selected;
    if (s < 0) return;
    const Card& sel = table.cards[s];
    // 2.
    play.movingCount = 0;
    for (int c = 0; c < table.cardCount; ++c) {
        Card& card = table.cards[c];
        if (card.dealt && card.pile == sel.pile && card.order >= sel.order) {
            card.moving = 1;
            ++play.movingCount;
        }
    }
    // 3, 4.
    buildDragBackground();
    // 5.
    play.pickupX = sel.x;
    play.pickupY = sel.y;
    play.grabDx = play.grabDx0 = x - sel.x;
    play.grabDy = play.grabDy0 = y - sel.y;
    play.dragPile = sel.pile;
    play.dragging = true;
}

void dragTo(int x, int y) {
    const int s = play.selected;
    if (!play.dragging || s < 0) return;
    const int own = table.cards[s].pile;
    const int before = play.movingCount;
    // 1. The first pile that would take the group near the stylus.
    int chosen = -1;
    int grabX = play.grabDx, grabY = play.grabDy;
    sortPiles(false);
    SortEntry piles[MaxPiles];
    for (int i = 0; i < table.pileCount; ++i) piles[i] = table.pileList[i];
    for (int i = 0; i < table.pileCount && chosen < 0; ++i) {
        const int p = piles[i].index;
        if (p == own) continue;
        const Pile& pile = table.piles[p];
        int gx = play.grabDx, gy = play.grabDy;
        if (play.dragPile < 0 || pile.style != table.piles[play.dragPile].style) {
            gx = table.geometry[pile.style].width / 2;
            gy = table.geometry[pile.style].height / 2;
        }
        const Offset o = topOffset(p);
        if (absolute(x - gx - (pile.x + o.dx)) < NearDistance &&
            absolute(y - gy - (pile.y + o.dy)) < NearDistance) {
            play.targetPile = p;
            const int answer = acceptTarget();
            if (answer >= 0) {
                chosen = answer;
                grabX = gx;
                grabY = gy;
            }
        }
    }
    const GameHooks& hooks = currentHooks();
    if (chosen < 0 && hooks.showReshapedDrag && play.movingCount > 1) {
        play.targetPile = -1;
        chosen = acceptTarget();
    }
    // The game's acceptance may have reshaped the group: the selected card can differ now.
    const int sel = play.selected;
    // 2.
    restoreFromDragBackground(dragRect());
    const CardRect previous = dragRect();
    // 3, 4.
    if (chosen < 0) {
        chosen = own;
        grabX = play.grabDx0;
        grabY = play.grabDy0;
    }
    play.grabDx = grabX;
    play.grabDy = grabY;
    Card& selCard = table.cards[sel];
    selCard.style = table.piles[chosen].style;
    const int newX = x - grabX, newY = y - grabY;
    if (chosen == play.dragPile) {
        const int dx = newX - selCard.x, dy = newY - selCard.y;
        for (int c = 0; c < table.cardCount; ++c)
            if (table.cards[c].moving && c != sel) {
                table.cards[c].x += dx;
                table.cards[c].y += dy;
            }
        selCard.x = newX;
        selCard.y = newY;
    } else {
        selCard.x = newX;
        selCard.y = newY;
        const Pile& p = table.piles[chosen];
        for (int c = 0; c < table.cardCount; ++c) {
            Card& card = table.cards[c];
            if (!card.moving || c == sel) continue;
            card.style = p.style;
            card.x = newX + (card.order - selCard.order) * p.upDx;
            card.y = newY + (card.order - selCard.order) * p.upDy;
        }
        play.dragPile = chosen;
    }
    // 5.
    sortCards(false);
    SortEntry cards[MaxCards];
    for (int i = 0; i < table.cardCount; ++i) cards[i] = table.cardList[i];
    for (int i = 0; i < table.cardCount; ++i)
        if (table.cards[cards[i].index].moving) drawCardOnTable(table.cards[cards[i].index]);
    const CardRect now = movingRect();
    const CardRect shown = unite(previous, now);
    showRect(shown.x, shown.y, shown.width, shown.height, true);
    setDragRect(now);
    if (hooks.showReshapedDrag && before > 1) hooks.showReshapedDrag();
    if (engineHost.dragFeedback) engineHost.dragFeedback(true);
}

void drop() {
    if (!play.dragging || play.selected < 0) return;
    if (engineHost.dragFeedback) engineHost.dragFeedback(false);
    play.targetPile = pileNear();
    int target = acceptTarget();
    if (target < 0 && engineHost.looseDrop) target = engineHost.looseDrop();
    makeMove(target, true);
    checkWin();
}

void releaseTable() {
    if (play.dragging) drop();
    autoTurnUp();
}

void deselect() {
    if (play.dragging && engineHost.dragFeedback) engineHost.dragFeedback(false);
    CardRect r{0, 0, 0, 0};
    int group[MaxCards];
    int count = 0;
    for (int c = 0; c < table.cardCount; ++c)
        if (table.cards[c].moving) group[count++] = c;
    inOrder(group, count);
    for (int i = 0; i < count; ++i) {
        Card& card = table.cards[group[i]];
        card.moving = 0;
        if (card.dealt) {
            drawCardOnTable(card);
            r = unite(r, cardRect(group[i]));
        }
    }
    if (r.width > 0) showRect(r.x, r.y, r.width, r.height, true);
    play.dragging = false;
    play.selected = -1;
}

void panTable(int dx, int dy) {
    // A pan that cannot move still ends, so that the next release is not taken for it.
    play.panning = false;
    if (!play.panX) dx = 0;
    if (!play.panY) dy = 0;
    if (dx == 0 && dy == 0) return;
    // 1.
    play.panTotalX += dx;
    play.panTotalY += dy;
    // 2, 3.
    const int w = table.areaW, h = table.areaH;
    CardRect band{0, 0, 0, 0};
    if (dx > 0)
        band = {0, 0, dx, h};
    else if (dx < 0)
        band = {w + dx, 0, -dx, h};
    else if (dy > 0)
        band = {0, 0, w, dy};
    else
        band = {0, h + dy, w, -dy};
    // A quiet pan (the solver's) moves the model only: the picture is the player's.
    Surface* surfaces[2] = {play.quiet ? nullptr : &tableSurface,
                            play.dragging && !play.quiet ? &dragBackground : nullptr};
    for (Surface* s : surfaces) {
        if (!s || s->empty()) continue;
        bitBlt(*s, dx, dy, s->width, s->height, s, 0, 0, Rop::SrcCopy);
        clearRect(*s, band.x, band.y, band.x + band.width - 1, band.y + band.height - 1);
    }
    // 4.
    for (int p = 0; p < table.pileCount; ++p) {
        table.piles[p].x += dx;
        table.piles[p].y += dy;
    }
    for (int c = 0; c < table.cardCount; ++c) {
        table.cards[c].x += dx;
        table.cards[c].y += dy;
    }
    if (play.dragging) {
        play.dragLeft += dx;
        play.dragRight += dx;
        play.dragTop += dy;
        play.dragBottom += dy;
        play.pickupX += dx;
        play.pickupY += dy;
    }
    const bool button = engineHost.dealButtonShown && engineHost.dealButtonShown();
    if (button && engineHost.shiftDealButton) engineHost.shiftDealButton(dx, dy);
    // 5.
    if (play.quiet) return;
    if (!tableSurface.empty()) drawTableOn(tableSurface, band, true, false);
    if (play.dragging && !dragBackground.empty()) drawTableOn(dragBackground, band, true, true);
    if (button && engineHost.drawDealButton) engineHost.drawDealButton();
    showTable();
}
