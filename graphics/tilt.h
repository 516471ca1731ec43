// Tilted card synthesis: faces turned 45 degrees with bilinear sampling, recorded once and replayed.
#pragma once

#include <cstdint>

#include "graphics/surface.h"

struct CardDeck;

// t truncated toward zero, plus 1 when the dropped part is one half or more.
int nearest(double t);

enum class SampleMode { Record, Replay };

// One recorded sample: the four source pixels, the weights in 1/1024 and the canvas pixel written.
struct Sample {
    std::int32_t x0, x1, outX, wx, wy, y0, y1, outY;
};

// Room for one sample per pixel of the 100 x 100 canvas. Allocated only while a tilted sheet is built.
struct SampleCache {
    static constexpr int Capacity = 10000;
    Sample* samples = nullptr;
    int count = 0;
    // The sizes the samples were recorded for: a replay with the same sizes needs no bounds checks.
    int sourceW = 0, sourceH = 0, canvasW = 0, canvasH = 0;
    bool allocate();
    void release();
};
extern SampleCache sampleCache;

// Draws the source centred in the canvas, turned by degrees about (centreX, centreY). Record computes
// every canvas pixel and records its samples; Replay recomputes only the recorded samples from the
// current source (same sizes as when recorded). Pixels no sample covers are left as they were.
void drawRotated(const Surface& source, Surface& canvas, int centreX, int centreY, double degrees,
                 SampleMode mode);

// Builds deck.cardSheets[k] from deck.cardSheets[3], every face tilted by degrees, cut out at style k's
// size and stamped with style k's card mask and outline from the frame image (turned a half turn when
// viewMode is 1, the faces not yet: the cells are read accordingly). The sample cache must be allocated.
void buildTiltedSheet(CardDeck& deck, int k, double degrees);
