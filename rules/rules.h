// The catalogue, the layout framework, shuffle and deal: what the 45 games are built from.
#pragma once

#include "engine/table.h"

struct GameEntry {
    const char* name;
    const char* rulesPage;
};
extern const GameEntry gameCatalogue[GameCount];

// Builds the empty table of table.game; fresh: the game was chosen; preview: for the preview picture.
void layOut(bool fresh, bool preview);
// Shuffles and deals table.game into the laid-out table and resets the play state.
void newDeal(bool preview, bool restart);

// Layout operations the per-game procedures use.
void placePile(int pile, int x, int y);
void placeRun(int first, int last, int x, int y, int dx, int dy);
void setFans(int mode);
void mirrorPile(int source, int target, int axis);

// Dealing procedures. faceMode: 0 face up, 1 face down, 2 face down but the last of each pile.
void shuffle();
void deal(int game);
void addToPile(int pile, int card, int dx, int dy, int order, bool faceUp);
void placeAlone(int card, int pile);
void swapPlaces(int cardA, int cardB);
void dealEven(int first, int last, int perPile, int faceMode);
void dealCounts(int first, int last, const int* counts, int faceMode, bool byRows);
void dealPatterns(int first, int last, bool byRows);
void placeRank(int first, int last, int rank, bool random);
void baseCardToFoundation();
void restToStock();
// One pattern string a pile slot for dealPatterns ('F' up, 'S' down).
extern char dealPattern[MaxPiles][30];

// Our own generator with srand/rand semantics, range 0..32767, the same on every machine.
void seedRandom(unsigned seed);
int nextRandom();

// A game in one place: its layout and deal procedures (the engine's rule hooks join here).
struct GameProcs {
    void (*layout)();
    void (*deal)();  // nullptr: the game's deal is the plain rest to stock
    bool restToStockAfterDeal;
};
extern const GameProcs gameProcs[GameCount];
