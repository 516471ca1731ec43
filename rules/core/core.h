// SPDX-License-Identifier: GPL-3.0-or-later
// The rules as moves over a position: a few bytes a pile, the moves a game allows as small records,
// a move applied with all its consequences, and the end. No pixels, hit tests, drawing, sound or
// history: play and search ask the same rules.
#pragma once

#include <cstdint>

#include "engine/hooks.h"
#include "engine/table.h"

namespace core {

// A card byte: the table's card index, with this bit when the card lies face up.
constexpr std::uint8_t FaceUp = 0x80;
constexpr std::uint8_t CardBits = 0x7F;

struct GameRules;

// What no move changes: each pile's class and building rules, each card's suit and rank, the rule
// fields the moves read, and the Autoplay setting (a solved deal plays itself out).
struct Game {
    int pileCount = 0, cardCount = 0;
    int dealtCount = 0;  // the cards on the table; the others stay off it
    PileClass pileClass[MaxPiles];
    std::uint8_t rankRule[MaxPiles], suitRule[MaxPiles];
    std::int8_t baseRank[MaxPiles];  // 14 none
    std::uint8_t suit[MaxCards], rank[MaxCards];
    ClassRange foundation, tableau, reserve, waste, sideFoundation;
    int stockPile = -1;
    int dealBatch = 1, redealLimit = 0;
    Rules rules;
    int foundationBase = 0;
    bool autoplay = false;
    const GameRules* moves = nullptr;  // the game's own moves
};

// The cards of each pile, bottom first: pile p holds card[start[p] .. start[p + 1] - 1].
struct Position {
    std::uint8_t start[MaxPiles + 1];
    std::uint8_t card[MaxCards];
    std::int16_t redealsUsed;

    int count(int p) const { return start[p + 1] - start[p]; }
    const std::uint8_t* pile(int p) const { return card + start[p]; }
    // The top card's index, -1 for an empty pile.
    int top(int p) const { return count(p) > 0 ? card[start[p + 1] - 1] & CardBits : -1; }
};

// What a move does: a group of `count` cards off the top of `from` onto `to` (a card, a run, a run
// that travels through free places on the way); the stock dealt (from the stock); the waste gathered
// back into the stock; the top card of `from` turned face up.
enum class MoveKind : std::uint8_t { Group, Deal, Redeal, TurnUp };
struct Move {
    std::uint8_t from, to, count;
    MoveKind kind;
};

constexpr int MaxMoves = 512;

// One game's moves. A game on the core fills one (rules/games/NAME.cpp) and names it in its
// procedures.
struct GameRules {
    // Whether the laid-out table's rule fields are the ones these moves were written for.
    bool (*fits)(const Game& game);
    // Every move from the position, into out (MaxMoves at most); returns how many. Of places alike
    // (empty cells, empty columns, empty foundations) only the first is offered.
    int (*moves)(const Game& game, const Position& at, Move* out);
    // A move that can never lose a won deal, -1 none: the search makes it at once.
    int (*safeMove)(const Game& game, const Position& at, const Move* moves, int count);
    // Applies a move with all its consequences; true when the deal is then won.
    bool (*apply)(const Game& game, Position& at, const Move& move);
    // A pile's number counts for the rules (a foundation goes with the column beside it): piles of
    // a class are no set, and no two empty ones are alike.
    bool distinctPiles;
};

// A game that plays by the generic rules but where it says otherwise: each null keeps the generic step.
struct Variant {
    // Whether the group of `count` cards from `from` whose foot is `card` goes onto pile t.
    bool (*accepts)(const Game& game, const Position& at, int card, int from, int count, int t);
    // The game's own steps after a group has gone (refills), before the play-out and the win.
    void (*afterGroup)(const Game& game, Position& at, const Move& move);
    // The redeal's first step, before the cards go back to the stock.
    void (*gatherForRedeal)(const Game& game, Position& at);
    // The win once the play-out is done, in place of every dealt card home.
    bool (*isWon)(const Game& game, const Position& at);
};
// The generic moves, acceptance and consequences with a game's own steps.
int variantMoves(const Game& game, const Position& at, Move* out, const Variant& variant);
bool variantApply(const Game& game, Position& at, const Move& move, const Variant& variant);
// The generic rules' own limits: the stock deals to one waste pile and gathers it again, no side
// foundations, nor runs lifted from any face-up card.
bool genericFits(const Game& game);
// The default acceptance of the group of `count` cards from `from` whose foot is `card` onto pile t.
bool defaultAccepts(const Game& game, const Position& at, int card, int from, int count, int t);
// A card home from the tableau or a reserve that no card still out could want to lie on: nothing is
// lost by taking it home at once. -1 none.
int genericSafeMove(const Game& game, const Position& at, const Move* moves, int count);

// The engine's generic rules over a position: the moves of every game without rules of its own.
extern const GameRules genericRules;
// The game has no rules of its own: the engine plays it by its generic rules alone.
bool playsGenerically(const GameHooks& hooks, bool pilePushing);

// The game on the table and its position, when the game's moves are on the core; false otherwise.
bool load(Game& game, Position& at);
// The table's position only (the game as load found it).
void read(const Game& game, Position& at);

// Moves the top n cards of pile from onto pile to, in their order.
void moveGroup(Position& at, int pileCount, int from, int to, int n);
// The building rules on card indices, as the table's suitFits and rankFits read them.
inline bool suitFits(const Game& game, int rule, int moving, int target) {
    return suitRuleFits(rule, game.suit[moving], game.suit[target]);
}
inline bool rankFits(const Game& game, int rule, int moving, int target) {
    return rankRuleFits(rule, game.rank[moving], game.rank[target]);
}
// The foundation clause of the default acceptance: card alone onto foundation f.
bool foundationTakes(const Game& game, const Position& at, int card, int f);
// Every card on the table lies on a foundation.
bool allHome(const Game& game, const Position& at);
// The stock dealt onto the piles it deals to, a batch each.
void dealStock(const Game& game, Position& at);
// The play-out of a solved deal where Autoplay is on: while some tableau top goes to a foundation,
// the lowest card index goes to the first foundation that takes it. Returns the cards it moved.
int playOut(const Game& game, Position& at);

}  // namespace core
