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
    // Each card's order as the table was read: where a pile's cards keep their places as others leave
    // it (Pyramid's rows), a card's place.
    std::uint8_t place[MaxCards];
    int cardW = 0, cardH = 0;  // the cards' size on the table, for rules that read where cards lie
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
    // The game's own byte (a phase of play), where its moves read it; 0 for every other game.
    std::uint8_t gameByte;

    int count(int p) const { return start[p + 1] - start[p]; }
    const std::uint8_t* pile(int p) const { return card + start[p]; }
    // The top card's index, -1 for an empty pile.
    int top(int p) const { return count(p) > 0 ? card[start[p + 1] - 1] & CardBits : -1; }
};

// What a move does: a group of `count` cards off the top of `from` onto `to` (a card, a run, a run
// that travels through free places on the way), or where `place` is not 0 the one card that many below
// the top of a pile whose order counts for nothing (a tap brings any of its cards to its top); the stock dealt (from the stock); the waste gathered
// back into the stock; the top card of `from` turned face up; cards off the table (Discard): the card at
// place `count` of pile `from` and, unless that names it again, the one at place `place` of pile `to`,
// tapped in that order.
enum class MoveKind : std::uint8_t { Group, Deal, Redeal, TurnUp, Discard };
struct Move {
    std::uint8_t from, to, count;
    MoveKind kind;
    std::uint8_t place;
};
constexpr int MoveKinds = 5;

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
    // Which pile holds what counts, not only what the piles hold: the stock deals to the piles in
    // their order, so two positions that trade piles alike play on differently.
    bool placesCount;
    // A deal of the stock onto the columns is progress of its own: the search counts the cards still in
    // the stock against a position, where moves among the columns alone may only trade their places.
    bool dealIsProgress;
    // The table's game byte is part of the position: what a tap does hangs on it.
    bool readsGameByte;
    // Where redeals are unlimited but the rules still read how many were made (up to this many), the
    // search tells positions apart by that count; 0 where it reads nothing.
    int redealsCounted;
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
// The generic moves and their consequences with a game's own steps.
int variantMoves(const Game& game, const Position& at, Move* out, const Variant& variant);
bool variantApply(const Game& game, Position& at, const Move& move, const Variant& variant);
// A game's moves and their consequences by its variant, for its GameRules.
template <const Variant& V>
int movesBy(const Game& game, const Position& at, Move* out) {
    return variantMoves(game, at, out, V);
}
template <const Variant& V>
bool applyBy(const Game& game, Position& at, const Move& move) {
    return variantApply(game, at, move, V);
}
// No move is safe to make blind (two decks, where a twin may want a card's place): -1.
int noSafeMove(const Game& game, const Position& at, const Move* moves, int count);
// The generic rules' own limits: the stock deals to one waste pile and gathers it again, no side
// foundations, nor runs lifted from any face-up card.
bool genericFits(const Game& game);
// A card home from the tableau or a reserve that no card still out could want to lie on: nothing is
// lost by taking it home at once. -1 none.
int genericSafeMove(const Game& game, const Position& at, const Move* moves, int count);

// The engine's generic rules over a position: the moves of every game without rules of its own.
extern const GameRules genericRules;
// The same with two decks whose every suit has a foundation in each deck: a card home that nothing
// could want is made at once there too.
extern const GameRules genericTwoDeckRules;
// The game has no rules of its own: the engine plays it by its generic rules alone.
bool playsGenerically(const GameHooks& hooks, bool pilePushing);

// The game on the table and its position, when the game's moves are on the core; false otherwise.
bool load(Game& game, Position& at);
// What no move changes, as the table holds it now, for any game (game.moves left null).
void describe(Game& game);
// The table's position only (the game as load or describe found it): each pile's dealt cards by order.
void read(const Game& game, Position& at);
// Any game's table as it lies now, for the rule predicates below.
struct TableView {
    Game game;
    Position at;
};
void readTable(TableView& view);
// The table read afresh at every call, unless a view is held.
const TableView& viewTable();
// While view is not null, viewTable answers from it: for a caller that asks many questions of a table
// it knows nobody changes meanwhile (as holdTops). Null goes back to reading.
void holdView(const TableView* view);

// Moves the top n cards of pile from onto pile to, in their order.
void moveGroup(Position& at, int pileCount, int from, int to, int n);
// Takes the card at place k of pile p off the table: the cards above it close up.
void takeOff(Position& at, int pileCount, int p, int k);
// The cards a Discard takes off, in the order its taps name them; returns how many (1 or 2).
int discarded(const Position& at, const Move& m, int* cards);
// Takes a Discard's cards off the table.
void discard(Position& at, int pileCount, const Move& m);
// The cards of piles range gathered onto pile to, face down, as the stock's redeal gathers them: the
// highest places of all the piles first, of one place the lower card index first.
void gather(const Game& game, Position& at, const ClassRange& range, int to);
// The building rules on card indices, as the table's suitFits and rankFits read them.
inline bool suitFits(const Game& game, int rule, int moving, int target) {
    return suitRuleFits(rule, game.suit[moving], game.suit[target]);
}
inline bool rankFits(const Game& game, int rule, int moving, int target) {
    return rankRuleFits(rule, game.rank[moving], game.rank[target]);
}

// The rule predicates every game shares (the generic moves ask them, and so may a game's own rules).
// The rank rule for `moving` onto the top of pile p (which holds a card), refusing the rank of p's
// bottom card when stopAtBase, as the table's rankFits reads it.
inline bool rankFitsOn(const Game& game, const Position& at, int rule, int moving, int p, bool stopAtBase) {
    if (stopAtBase && game.rank[at.pile(p)[0] & CardBits] == game.rank[moving]) return false;
    return rankFits(game, rule, moving, at.top(p));
}
// The foundation clause of the default acceptance: card alone onto foundation f.
bool foundationTakes(const Game& game, const Position& at, int card, int f);
// The tableau clauses (filled and empty) of the default acceptance: the group whose foot is `card`, from
// pile `from` (-1 none), onto pile t; false when t is no tableau pile.
bool tableauTakes(const Game& game, const Position& at, int card, int from, int t);
// The default acceptance: `count` cards whose foot is `card`, from pile `from`, onto pile t.
bool accepts(const Game& game, const Position& at, int card, int from, int count, int t);
// Every card above place k of pile p is face up and builds on the one below it by these rules.
bool runFrom(const Game& game, const Position& at, int p, int k, int suitRule, int rankRule);
// The same by the tableau's building rules.
inline bool tableauRunFrom(const Game& game, const Position& at, int p, int k) {
    return runFrom(game, at, p, k, game.rules.tableauSuitRule, game.rules.tableauRankRule);
}
// Nothing in stock, waste or reserves, nothing face down on the tableau, each column one run.
bool solved(const Game& game, const Position& at);
// The place of a card in pile p, -1 when it lies elsewhere.
inline int placeOf(const Position& at, int p, int card) {
    for (int k = 0; k < at.count(p); ++k)
        if ((at.pile(p)[k] & CardBits) == card) return k;
    return -1;
}

// The generic tap's rules: what a tap on place k of pile p does. The stock deals (whatever its cards);
// a waste's top, a foundation's where its cards may move, a reserve's face-up top and the tableau's
// groups as the pick-up rule has them (a top card; a run; any face-up card) are lifted with the cards
// above them; a reserve's or column's face-down top is turned up.
enum class Tap : std::uint8_t { Nothing, Lift, TurnUp, Deal };
Tap tapDoes(const Game& game, const Position& at, int p, int k);
// The stock dealt by a tap in mode 0 (batches to each target pile in turn), 1 (a batch to each
// empty one) or 2 (one card to the first empty one), onto the waste or, as the rules say, the
// tableau: the stock's i-th card from the top goes face up to pile to[i] (MaxCards at most); returns
// how many, or -1 when a mode that deals to empty piles finds none (the tap does nothing at all).
int stockDeal(const Game& game, const Position& at, int mode, std::uint8_t* to);
// The stock dealt by a tap in that mode, each card face up onto the pile stockDeal names.
void dealStock(const Game& game, Position& at, int mode);
// A tap on the empty stock's place gathers the waste again: no limit, or redeals left.
bool redealsRemain(const Game& game, const Position& at);
// The piles the stock deals onto and a redeal gathers again: the tableau, or the waste piles.
inline ClassRange dealRange(const Game& game) {
    return game.rules.dealTarget == 1 ? game.tableau : game.waste;
}
// A deal or a redeal still to come: until then the piles dealt onto are told apart by their place.
inline bool dealsToCome(const Game& game, const Position& at) {
    return game.stockPile >= 0 && (at.count(game.stockPile) > 0 || redealsRemain(game, at));
}
// Every card on the table lies on a foundation.
bool allHome(const Game& game, const Position& at);
// The Autoplay turns pile p's top up after a tap: it lies face down outside the stock.
inline bool turnsUpByItself(const Game& game, const Position& at, int p) {
    return p != game.stockPile && at.count(p) > 0 && !(at.pile(p)[at.count(p) - 1] & FaceUp);
}
// Those cards, by card index, into out (MaxPiles at most); returns how many.
int faceDownTops(const Game& game, const Position& at, int* out);
// The Autoplay's pass after every tap: each of them turned up.
void turnUpTops(const Game& game, Position& at);
// Moves the top card of `from` onto `to`, face up.
void dealOne(const Game& game, Position& at, int from, int to);
// A card home from the tableau or a reserve that no card still out could want to lie on, where each
// suit has a foundation of its own in every deck: nothing is lost by taking it home at once. Its index
// among the moves, -1 none.
int safeHomeMove(const Game& game, const Position& at, const Move* moves, int count);

// One move of the play-out: `count` cards from `card` up go to pile `to`.
struct HomeMove {
    int card = -1, count = 0, to = -1;
};
// The next move of a solved deal's play-out, as a player would make it: a whole run of thirteen
// first, where groups may be lifted and a foundation takes them whole, then the lowest card index
// of a tableau top that fits alone; each offered to the foundations in order. to(card, count, f)
// is the game's acceptance of the group onto foundation f: the pile it goes to, or -1.
template <class Target>
HomeMove nextHome(const Game& game, const Position& at, Target to) {
    for (int pass = 0; pass < 2; ++pass) {
        const bool runs = pass == 0;
        if (runs && game.rules.pickupRule == 0) continue;
        const int count = runs ? 13 : 1;
        int cards[MaxPiles];
        int n = 0;
        for (int p = game.tableau.first; p >= 0 && p <= game.tableau.last; ++p) {
            const int k = at.count(p) - count;
            if (k >= 0 && (at.pile(p)[k] & FaceUp)) cards[n++] = at.pile(p)[k] & CardBits;
        }
        // By card index, whichever pile a card lies on.
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && cards[j - 1] > cards[j]; --j) {
                const int c = cards[j];
                cards[j] = cards[j - 1];
                cards[j - 1] = c;
            }
        for (int i = 0; i < n; ++i)
            for (int f = game.foundation.first; f >= 0 && f <= game.foundation.last; ++f) {
                const int pile = to(cards[i], count, f);
                if (pile >= 0) return {cards[i], count, pile};
            }
    }
    return {};
}
// The play-out of a solved deal where Autoplay is on, by the default acceptance: nextHome's moves
// while there is one. Returns the cards it moved.
int playOut(const Game& game, Position& at);

}  // namespace core
