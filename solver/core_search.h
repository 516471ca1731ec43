// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's search over the move-level core (rules/core/core.h): positions of a few bytes a pile,
// moves generated pile by pile, places alike taken in one order, moves that cannot hurt made at once,
// positions hashed as they change.
#pragma once

#include <chrono>
#include <cstdint>

#include "rules/core/core.h"
#include "solver/score.h"
#include "solver/solver.h"

struct CoreSearch {
    long nodeBudget = 0;  // positions expanded at most, counted from `expanded` as it is
    std::chrono::steady_clock::time_point deadline;
    const PlaceWeights* places = nullptr;  // a game with free places: the plan's weights
    bool weighBuried = false;              // without places: the cards the foundations want next weighed
    bool runsHome = false;                 // the foundations take whole runs only: runs weighed instead
    bool dive = false;                     // the deepest position first, the best among the deepest
    // Only the safe moves that hold whatever the foundations give back: a search that must prove a
    // deal lost cannot lean on the others.
    bool provenOnly = false;
    // Out: the line that wins, and how the search ended.
    core::Move line[MaxSolution];
    int lineCount = 0;
    long expanded = 0;  // kept across calls: the budget counts from it
    bool outOfTime = false;
    bool truncated = false;  // a table ran full: an open search proves nothing lost
    // A safe move was made that is safe only while cards stay home, and the game lets them come back:
    // an exhausted search then proves nothing lost either.
    bool unproven = false;
    long dead = 0;  // positions found lost at once by the bound of neverHome
    int mostHome = 0;
};

// Best first from `at` with the plan's weights; true with the line when a win is found. Lost, when it
// returns false, is what neither outOfTime nor truncated leaves open.
bool searchCore(const core::Game& game, const core::Position& at, CoreSearch& s);
// Some card can never go home, whatever is played: the wanted cards of a foundation (the next rank of
// its suit, or of any suit where suits mix) all lie, in piles whose cards can only go home, under
// cards that cannot go home before one of them has. Asked of games the generic rules play, whose
// foundations build a full run from one base rank; false where that is not known.
bool neverHome(const core::Game& game, const core::Position& at);
// The position's hash: the piles of a class taken as a set, so that places alike make one position.
std::uint64_t coreHash(const core::Game& game, const core::Position& at);
// How near a win the position looks, by a game with free places' weights.
int coreScore(const core::Game& game, const core::Position& at, const PlaceWeights& weights);
// How near a win the position looks in a game without free places: cards home, backs, runs, and with
// weighBuried the cards the foundations want next uncovered.
// With runsHome, where the foundations take whole runs only, the runs of one suit are weighed instead.
int coreScore(const core::Game& game, const core::Position& at, bool weighBuried, bool runsHome = false);
