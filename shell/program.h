// The game's program entry and the main window's shell state shared with the rest of the program.
#pragma once

#include <cstdint>

// Runs the whole program: the single-copy guard, the main window with its creation sequence,
// the message loop and the destruction sequence. Returns the exit code (0). The host calls this
// once, after it has set up the platform backend.
int programEntry();
