// Surfaces over the device screen, so a window's drawing context can be drawn on like any surface.
#pragma once

#include "graphics/surface.h"
#include "platform/platform.h"

// The whole 240 x 320 screen.
void viewScreen(Surface& s);
// The part of the screen a window covers, window pixel (0, 0) at its top-left; the window is expected to
// lie on the screen (the parts off the screen are left out, which moves the origin only in that case).
void viewWindow(Surface& s, platform::Window w);
