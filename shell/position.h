// Loading a dumped table position: a dump is read and checked whole before anything of it is used.
#pragma once

#include <string>

#include "engine/play_state.h"
#include "engine/table.h"

// A position as a state dump gives it: the table block and the play state beside it.
struct Position {
    Table table;
    PlayState play;
};

// Reads state dump text over a copy of `base` (what a dump does not carry, such as the card geometry,
// stays as it is there) and checks every member and every rule of the table model between them.
// True with `out` filled; on a refusal false with `error` saying what is wrong, and `out` unusable.
bool parsePosition(const std::string& text, const Position& base, Position& out, std::string& error);
// The same for a file; a file that cannot be read gives "cannot read".
bool readPositionFile(const std::string& file, const Position& base, Position& out, std::string& error);
// Checks the ranges of every field and the table model's rules between them (each dealt card in one
// pile at its own order, counts matching, class ranges inside the piles, the lifted group whole).
bool checkPosition(const Table& t, const PlayState& p, std::string& error);

// Coordinates of cards and piles, and the pan total, stay within this many pixels of the origin, so
// that no sum of a coordinate, a size and the steps of a pile can overflow.
constexpr int PositionCoordinateLimit = 10'000'000;
