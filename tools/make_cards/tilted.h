// The shape of a card turned 45 degrees, exactly as the game's sampling fills it.
#pragma once

#include <vector>

namespace cards {

// Smallest square cut of the game's 100 x 100 canvas that holds every pixel of the turned w x h card.
int tiltedSize(int w, int h);

// side x side cells, row by row: true where the turned card lies (its sample falls on the card shape).
std::vector<bool> tiltedShape(int w, int h, int side);

}  // namespace cards
