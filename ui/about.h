// The About window: the program's name, version and maker, closed by its one button.
#pragma once

struct Surface;

// Opens About modally over the main window; returns 2 (closed).
int aboutDialog();

// The program's logo (bitmap resource 107, 32 x 32, silver background, stored turned like every
// resource and turned a half turn when viewMode is 1) into the surface, which is freed first.
void loadLogo(Surface& surface);
