// SPDX-License-Identifier: GPL-3.0-or-later
// The hint that holds whatever the hidden cards are: the deal sampled anew where the player cannot see.
//
// The search knows the deal (face-down cards and the stock's order), so its won line may start with a
// move that is good only because of a card the player has not seen. The hint asks the question again
// on deals that look the same to the player: the hidden cards' identities dealt anew among the same
// hidden places, each solved briefly, and the first move that wins the most of them is the hint.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "solver/solver.h"

// ---- Hidden cards ----
// A card the player cannot see: dealt face down on a pile, or in the stock under its top card.
bool isHidden(int card);
// The hidden cards' indices, in index order, to out (room for MaxCards); returns how many.
int hiddenCards(int* out);
// Deals the hidden cards' identities (suit and rank) anew among the hidden places, at random from
// `seed`; faces, places and orders stay. What the player sees alone decides the result: the same
// seed on two positions that differ only in their hidden cards gives the same cards.
void redealHidden(std::uint64_t seed);
// positionHash of the position with its hidden cards put in one fixed way: a seed that says nothing
// of where the hidden cards lie.
std::uint64_t visibleHash();

// ---- The hint ----
enum class HintSource : std::uint8_t {
    Samples,     // the first move that won the most deals sampled anew
    KnownDeal,   // the won line's first move, found knowing the hidden cards
    WonLine,     // the won line's first move, with nothing hidden
    Heuristics,  // bestMove: no line was found
};
struct Hint {
    SolverMove move{};
    HintSource source = HintSource::Heuristics;
    int wins = 0;     // samples the move won
    int samples = 0;  // samples solved
};
// The hint's move within about `ms` milliseconds: where cards are hidden, the first move that wins the
// most samples (ties go to the real deal's won line, then to bestMove's move); with nothing hidden, or
// no sample won, the real deal's won line, then bestMove. False when there is no move at all. The
// table, the play state, the generator and the undo history are as before afterwards.
// had: the positions this deal has had (positionHash), kept by the caller; no hint leads to one of them,
// and where every move does, there is no hint.
// nodes: where more than 0, the positions each search on the real deal may expand at most besides the
// time, so that a hint can be asked to choose the same on any machine.
using HintHistory = std::unordered_set<std::uint64_t>;
bool chooseHint(int ms, Hint& out, const HintHistory* had = nullptr, long nodes = 0);
// "samples", "known-deal", "won-line", "heuristics".
const char* hintSourceName(HintSource s);
