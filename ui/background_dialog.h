// The background colour dialog: one of the 48 table colours, chosen from a palette of swatches.
#pragma once

#include "graphics/surface.h"
#include "ui/dialog.h"

constexpr int SwatchCount = 48;  // 8 landscape columns of 6

struct BackgroundDialog {
    Dialog dialog;
    Button ok, cancel;
    Font captionFont;
    Rect captionRect;
    Rect paletteArea;            // in the dialog
    Surface palette;             // the palette area's picture
    Surface swatch;              // 20 x 27, one colour at a time
    Rect swatches[SwatchCount];  // inside the palette surface
    std::int32_t selected = 0;
};
extern BackgroundDialog backgroundDialog;

// Opens the dialog over the main window: 1 with backgroundIndex and its colour set, 2 unchanged.
int runBackgroundDialog();
// Sets the shell's entry (shellHooks.backgroundDialog) unless it is already set.
void installBackgroundDialog();
