// SPDX-License-Identifier: GPL-3.0-or-later
// The solver: a search over the table model that plays every game by the engine's own rules, quietly.
//
// A move is what the stylus does: a tap on a card or place, and a second tap where a lifted group or
// a marked card goes, run through the engine's tap dispatcher and release in its quiet mode, so the
// acceptance, the games' own tap rules, the refills and the automatic moves are the game's own. The
// search runs over positions (the undo snapshot's fields, the rules and the generator) in several
// plans, best first and deepest first, with a fixed table of position hashes; the deal is known,
// face-down cards and stock included. The hint that does not lean on them is in solver/hidden.h.
#pragma once

#include <cstdint>

#include "engine/table.h"
#include "rules/core/core.h"

// ---- Moves: what a player does ----
// One stylus action at play-area pixels: a tap (down, then up) or the Fans Deal button.
// A pan: a press on the empty table at (x, y) and its release at (toX, toY), which moves the table by
// the difference along the axis it pans on (where a column has grown past the play area's edge).
enum class TapKind : std::uint8_t { Tap, DealButton, Pan };
// (No member initialisers: the search's store of a million moves is then not written until used, and
// costs no memory it does not reach; a tap made with {kind, x, y} has toX and toY 0.)
struct Tap {
    TapKind kind;
    std::int16_t x, y;
    std::int16_t toX, toY;
};
// One move: one to four taps that leave nothing lifted or highlighted (a third where the first only
// brings a card to the top of a pile whose cards are all in reach; a pan before a tap whose card or pile
// lies beyond the play area's edge). card and pile say what moves where, for the hint: the move's card
// (-1 none) and the pile its last tap aims at (-1 none).
constexpr int MaxMoveTaps = 4;
struct SolverMove {
    Tap taps[MaxMoveTaps];
    std::uint8_t tapCount;
    std::int16_t card, pile;
};
constexpr int MaxSolution = 1200;

// ---- Search ----
enum class Verdict { Won, Lost, Unknown };
// The search runs several plans (ways of ordering positions) in turn, each with an even share of
// what the plans before it left.
constexpr int PlanCount = 4;
struct Budget {
    long nodes = 2000000;  // positions expanded at most
    int ms = 1000;         // wall-clock milliseconds at most
    int plan = -1;         // -1 every plan in turn; 0 .. PlanCount - 1 that plan alone, with the whole budget
};
struct Solution {
    Verdict verdict = Verdict::Unknown;
    int moveCount = 0;  // moves[0 .. moveCount - 1] win the deal when verdict is Won
    SolverMove moves[MaxSolution];
    long nodes = 0;          // positions expanded
    int plan = -1;           // the plan that found the win, -1 none
    long planNodes = 0;      // positions that plan expanded: the same plan alone finds the win within them
    int ms = 0;              // wall-clock time taken
    bool knowsDeal = false;  // the line was found looking at face-down cards and the stock's order
    bool onCore = false;     // searched over the game's moves (rules/core), not the screen's taps
    int mostHome = 0;        // the most cards home in a position the search expanded: how near it came
};
// Searches the current position (table, play state, generator) for a win within the budget. The
// table, the play state, the generator and the undo history are as before afterwards.
void solve(const Budget& budget, Solution& out);
// The move the heuristics like best from the current position, without searching; false when the
// position has no move at all.
bool bestMove(SolverMove& out);
// Every move from the current position, the heuristics' best first, to out (at most room); returns how
// many. Moves that reach the same position count once.
int rankedMoves(SolverMove* out, int room);
// Plays one move through the engine's tap dispatcher and release, as the stylus would; quiet: in the
// solver's quiet mode (no drawing, sound, pauses or history).
void playMove(const SolverMove& move, bool quiet);
// Turns a move of the core into the taps that make it (a tap on the group's foot, one on the pile it
// goes to, a pan of the table first where one of them lies past the play area's edge; a tap on the
// stock or the back turned) and plays them quietly. Made: the table then holds the position the core's
// move makes (or the win); OutOfReach: a place the taps need lies outside the play area even so (nothing
// was done), or the lifting tap's release already dropped the group elsewhere; Differ: the taps made
// another position. The table is left as the taps left it.
enum class CoreTaps { Made, OutOfReach, Differ };
CoreTaps playCoreMove(const core::Game& game, const core::Move& m, SolverMove& move);
// "won", "lost" or "unknown".
const char* verdictName(Verdict v);

// ---- Host scripts ----
// Writes the host script lines of a move (screen pixels: the play area's origin is added).
// Returns the characters written (without the final NUL), or -1 when room is short.
int scriptLines(const SolverMove& move, int originX, int originY, char* text, int room);
// A card's short name, rank then suit ("10H", "QS", "AD"): the hint's log names cards so.
void cardName(int card, char* text, int room);

// ---- Position hashing (exposed for tests) ----
// The position's 64-bit hash over what the rules read: card placement and faces, the counters the
// undo history keeps, and the generator.
std::uint64_t positionHash();
