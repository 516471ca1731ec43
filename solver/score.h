// The solver's judgement of a position: how near a win it looks, from the table alone.
#pragma once

#include "engine/table.h"

// The card above each card of its pile (-1 for a top card), from one pass over the cards.
void cardsAbove(int* above);
// Higher is nearer a win: cards home, backs turned, places emptied, cards in sequence, and with
// weighBuried the cards the foundations want next uncovered.
int evaluate(bool weighBuried);
