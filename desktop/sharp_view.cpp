// SPDX-License-Identifier: GPL-3.0-or-later
// Sharp drawing in the window: at a new scale every companion is made anew and the table and the strip
// are drawn again at it; the platform then repaints every window.
#include "desktop/sharp_view.h"

#include "engine/engine.h"
#include "engine/render.h"
#include "graphics/sharp_art.h"
#include "graphics/surface.h"
#include "platform/platform.h"
#include "shell/side_strip.h"

namespace desktop {
namespace {

void redrawAtNewScale() {
    sharpart::forget();
    remakeSharpSurfaces();
    makeTableSharp();
    redrawTable();
    stripRedraw(false);
}

}  // namespace

void wireSharpView() {
    platform::setSharpScaleHook(redrawAtNewScale);
}

}  // namespace desktop
