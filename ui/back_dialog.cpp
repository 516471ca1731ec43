// SPDX-License-Identifier: GPL-3.0-or-later
// The card back dialog: a page of 21 backs with paging by three rows, the chosen back boxed in blue.
#include "ui/back_dialog.h"

#include <algorithm>

#include "graphics/deck.h"
#include "graphics/program_files.h"
#include "graphics/sharp_art.h"

BackDialog backDialog;

namespace {

void backCell(int back, int* x, int* y) {
    Rect cell;
    const Surface& sheet = backSheets[7];
    cell.rectPlace((back % 7) * (cardDeck.stdCardWidth + 1), (back / 7) * (cardDeck.stdCardHeight + 1),
                   cardDeck.stdCardWidth, cardDeck.stdCardHeight, sheet.width, sheet.height);
    *x = cell.left;
    *y = cell.top;
}

void drawBacks(Surface& dc, bool changedOnly, bool show) {
    BackDialog& b = backDialog;
    if (show) b.grid.paintOn = false;
    makeLandscapeBacks();
    sharpart::backs(7);
    const Rect dirty = gridDraw(b.grid, dc, changedOnly, b.firstRow * 7, backSheets[7], backCell);
    if (show) {
        if (dirty.left != -1000) {
            dialogInvalidate(b.dialog, dirty.left, dirty.top, dirty.right, dirty.bottom);
            dialogUpdate(b.dialog);
        }
        b.grid.paintOn = true;
    }
    b.grid.previous = -1;
}

void enablePaging() {
    BackDialog& b = backDialog;
    b.pageBack.enabled = b.firstRow > 0;
    b.pageForward.enabled = b.firstRow < LastFirstRow;
}

void start(Dialog& d) {
    BackDialog& b = backDialog;
    chooserFrame(d, b.ok, b.cancel, 204, 72, 10);
    Rect r;
    r.rectPlace(32, 10, 78, 17, 240, 320);
    buttonCreate(b.pageBack, PageBackButton, d.dc, r, "U", ButtonStyle::Single, Silver);
    r.rectPlace(112, 10, 78, 17, 240, 320);
    buttonCreate(b.pageForward, PageForwardButton, d.dc, r, "D", ButtonStyle::Single, Silver);
    if (!messageIcons.empty()) {
        Rect cell;
        cell.rectPlaceCorners(0, 0, 9, 10, messageIcons.width, messageIcons.height);
        buttonSetImage(b.pageBack, messageIcons, cell.left, cell.top, cell.right, cell.bottom, White);
        cell.rectPlaceCorners(11, 0, 20, 10, messageIcons.width, messageIcons.height);
        buttonSetImage(b.pageForward, messageIcons, cell.left, cell.top, cell.right, cell.bottom, White);
    }
    for (Button* button : {&b.pageBack, &b.pageForward}) dialogAddButton(d, *button);
    d.okCommandButton = OkButton;

    r.rectPlaceCorners(6, 106, 22, 309, 240, 320);
    labelCreate(b.caption, -1, d.dc, r, "Select card back:", 12, 700, Silver);

    b.grid.selected = std::clamp(static_cast<int>(*b.backIndex), 0, BackCount - 1);
    b.grid.previous = -1;
    b.firstRow = b.grid.selected >= GridPlaces ? std::min(b.grid.selected / 7, LastFirstRow) : 0;
    enablePaging();
    b.grid.placeCount = GridPlaces;
    gridCreate(b.grid, 276, 9);
}

void paint(Dialog& d) {
    BackDialog& b = backDialog;
    if (!b.grid.paintOn) return;
    dialogRenderButtons(d);
    labelRender(b.caption, true, true);
    drawBacks(d.dc, false, false);
}

bool penDown(Dialog& d, int x, int y) {
    BackDialog& b = backDialog;
    const int p = gridPlaceAt(b.grid, x, y);
    if (p < 0) return false;
    b.grid.previous = b.grid.selected;
    b.grid.selected = b.firstRow * 7 + p;
    drawBacks(d.dc, true, true);
    return true;
}

// The page from row `row` (held within the rows there are), shown when it is another.
void showFromRow(Dialog& d, int row) {
    BackDialog& b = backDialog;
    row = std::clamp(row, 0, LastFirstRow);
    if (row == b.firstRow) return;
    const int e = b.grid.selected - b.firstRow * 7;
    b.firstRow = row;
    // The place that showed the box loses it on the new page.
    b.grid.previous = e >= 0 && e < GridPlaces ? e + b.firstRow * 7 : -1;
    enablePaging();
    dialogInvalidateAll(d);
    dialogUpdate(d);
}

bool button(Dialog& d, int id) {
    if (id != PageBackButton && id != PageForwardButton) return false;
    showFromRow(d, backDialog.firstRow + (id == PageBackButton ? -3 : 3));
    return true;
}

// The desktop's wheel: a row of backs a notch.
void wheel(Dialog& d, int rows, int, int) {
    showFromRow(d, backDialog.firstRow + rows);
}

bool apply(Dialog&) {
    *backDialog.backIndex = backDialog.grid.selected;
    return true;
}

void end(Dialog&) {
    BackDialog& b = backDialog;
    for (Button* button : {&b.ok, &b.cancel, &b.pageBack, &b.pageForward}) buttonFree(*button);
    labelFree(b.caption);
    gridFree(b.grid);
}

const DialogProcs procs{start, paint, penDown, button, apply, nullptr, end, wheel, nullptr};

}  // namespace

int runBackDialog(std::int32_t& backIndex) {
    backDialog.backIndex = &backIndex;
    return openDialog(backDialog.dialog, procs);
}

