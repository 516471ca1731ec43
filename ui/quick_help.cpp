// SPDX-License-Identifier: GPL-3.0-or-later
// Quick Help: the strip's buttons with their icons, how to move cards, and the "Show at Start" check box.
#include "ui/quick_help.h"

#include "resources/resources.h"
#include "ui/dialog.h"
#include "ui/widgets.h"

namespace {

constexpr int W = platform::ScreenWidth, H = platform::ScreenHeight;
constexpr int TextHeight = 12;
constexpr int IconPitch = 17;

struct TapLine {
    int x;
    const char* text;
    int icon;  // the command icon it shows
};
// The seven spaces after "Tap" leave room for the icon.
constexpr TapLine tapLines[5] = {
    {27, "Tap       button to load the game menu.", 0},
    {44, "Tap       button to select a new patience.", 1},
    {61, "Tap       button to start a new game.", 2},
    {78, "Tap       button to undo the last move.", 4},
    {95, "Tap       button to read the patience rules.", 8},
};

struct QuickHelpState {
    Dialog dialog;
    Button close;
    CheckBox showAtStart;
    Label title;
    Label taps[5];
    Label paragraph1, paragraph2, heading1, heading2;
    int drawnAt = 0;  // the sharp drawing (platform::sharpGeneration) the page was drawn for
};
QuickHelpState help;
std::uint8_t* shownAtStart = nullptr;  // the setting handed in

// The nine labels after the title, in the order they are painted: each heading after its paragraph,
// so that it shows the paragraph's opening words again in blue.
Label* const pageLabels[9] = {&help.taps[0],    &help.taps[1],  &help.taps[2],
                              &help.taps[3],    &help.taps[4],  &help.paragraph1,
                              &help.paragraph2, &help.heading1, &help.heading2};

void makeLabel(Label& label, Dialog& d, int x, int y, int w, int h, const char* text, int weight) {
    Rect place;
    place.rectPlace(x, y, w, h, W, H);
    labelCreate(label, -1, d.dc, place, text, TextHeight, weight, White);
}

// Where the icon goes along a tap line: centred in the gap the seven spaces after "Tap" leave, as this
// font measures them (the place the handheld's font gave, 27 pixels from the reading start, when the
// gap is too short).
int iconStart(Label& label) {
    measure(label.font, "Tap");
    const int before = label.font.extentX;
    measure(label.font, "Tap       ");
    const int gap = label.font.extentX - before;
    return gap >= 16 ? before + (gap - 16) / 2 : 27;
}

// Draws command icon `icon` of the icon strip into a tap line's own surface, in the gap after "Tap".
void drawIcon(Label& label, const Surface& strip, int icon) {
    const int n = (strip.height + 1) / IconPitch;
    Rect cell, place;
    cell.rectPlace(0, (n - icon - 1) * IconPitch, 16, 16, strip.width, strip.height);
    place.rectPlace(0, label.height - 16 - iconStart(label), 16, 16, label.width, label.height);
    transparentImage(label.surface, place.left, place.top, 16, 16, strip, cell.left, cell.top, 16, 16, Red);
}

// A heading covers no more of its paragraph's first line than its own words, so the punctuation after
// them still shows; it keeps its reading start.
void makeHeading(Label& label, Dialog& d, int x, int y, int w, int h, const char* text) {
    const int words = textLength(text, TextHeight, 400);
    const int length = words + 1 < h ? words + 1 : h;
    makeLabel(label, d, x, y + h - length, w, length, text, 400);
    labelSetTextColour(label, Blue);
}

// The page's labels with the icons in their lines, as painting copies them.
void drawPage() {
    for (Label* label : pageLabels) labelRender(*label, true, false);
    Surface strip;
    if (loadResourceBitmap(strip, IconStripResource))
        for (int i = 0; i < 5; ++i) drawIcon(help.taps[i], strip, tapLines[i].icon);
    strip.free();
    help.drawnAt = platform::sharpGeneration();
}

void start(Dialog& d) {
    dialogPlace(d, 0, 0, W, H);
    Rect place;
    place.rectPlace(210, 12, 23, 70, W, H);
    buttonCreate(help.close, OkButton, d.dc, place, "Close", ButtonStyle::Single, White);
    dialogAddButton(d, help.close);
    // The OK command (Enter) closes it as its button does.
    d.okCommandButton = OkButton;

    place.rectPlace(214, 100, 18, 103, W, H);
    checkBoxCreate(help.showAtStart, -1, d.dc, place, "Show at Start", White);
    help.showAtStart.checked = *shownAtStart != 0;

    makeLabel(help.title, d, 2, 172, 19, 138, "Tarvik Quick Help", 700);
    labelSetTextColour(help.title, Blue);
    for (int i = 0; i < 5; ++i) makeLabel(help.taps[i], d, tapLines[i].x, 1, 16, 309, tapLines[i].text, 400);
    makeLabel(help.paragraph1, d, 120, 8, 35, 302,
              "To move a card to the foundation, double-tap it, or tap it while pressing any cursor button. ",
              400);
    makeLabel(
        help.paragraph2, d, 159, 8, 51, 302,
        "To move a card to another pile, tap the card to select, then tap the destination pile. Or you can "
        "drag the card and drop it to the pile. ",
        400);
    makeHeading(help.heading1, d, 120, 122, 16, 188, "To move a card to the foundation");
    makeHeading(help.heading2, d, 159, 139, 16, 171, "To move a card to another pile");
    help.paragraph1.singleLine = false;
    help.paragraph2.singleLine = false;

    // The labels are drawn once; painting only copies them.
    drawPage();
}

void paint(Dialog&) {
    // Drawn sharp at another scale since (a resized window): the page's text is drawn again at it.
    if (help.drawnAt != platform::sharpGeneration()) drawPage();
    labelRender(help.title, true, true);
    for (Label* label : pageLabels) labelRender(*label, false, true);
    checkBoxRender(help.showAtStart);
    buttonRender(help.close);
}

bool penDown(Dialog& d, int x, int y) {
    CheckBox& box = help.showAtStart;
    if (x >= help.close.left && x < help.close.right && y >= help.close.top && y < help.close.bottom)
        return false;  // the button's
    if (!checkBoxTap(box, x, y)) return false;
    dialogInvalidate(d, box.left, box.top, box.right, box.bottom);
    return true;
}

bool button(Dialog& d, int id) {
    if (id != OkButton) return false;
    *shownAtStart = help.showAtStart.checked ? 1 : 0;
    dialogEnd(d, ResultCancel);
    return true;
}

void end(Dialog&) {
    buttonFree(help.close);
    checkBoxFree(help.showAtStart);
    labelFree(help.title);
    for (Label* label : pageLabels) labelFree(*label);
}

const DialogProcs quickHelpProcs{start, paint, penDown, button, nullptr, nullptr, end};

}  // namespace

int quickHelpDialog(std::uint8_t& showAtStart) {
    shownAtStart = &showAtStart;
    openDialog(help.dialog, quickHelpProcs);
    return ResultCancel;
}
