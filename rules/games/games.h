// SPDX-License-Identifier: GPL-3.0-or-later
// The 45 games' own procedures (layout and deal, one file a game) and the small helpers they share.
#pragma once

#include "rules/core/core.h"
#include "rules/rules.h"

// Where Fans puts the table's Deal button (its top-left corner), and the room the table keeps for it:
// the button's own size, which the shell's button takes when its picture cannot say.
constexpr int fansDealButtonX = 166;
constexpr int fansDealButtonY = 275;
constexpr int fansDealButtonWidth = 23, fansDealButtonHeight = 42;

// The counters every layout sets first, in the order the game tables give them.
inline void setCounters(int decks, int piles, int downFan, int redealLimit) {
    table.deckCount = decks;
    table.pileCount = piles;
    table.downFan = downFan;
    table.redealLimit = redealLimit;
}

// Rank and suit rule of piles first..last, for piles whose class rules are kept (rule value 4).
inline void setPileRules(int first, int last, byte rankRule, byte suitRule) {
    for (int p = first; p <= last; ++p) {
        table.piles[p].rankRule = rankRule;
        table.piles[p].suitRule = suitRule;
    }
}

inline void setStyle(int pile, int style) {
    table.piles[pile].style = style;
}
inline void setFan(int first, int last, int fan) {
    for (int p = first; p <= last; ++p) table.piles[p].fan = static_cast<byte>(fan);
}

// Rank names for the deal procedures.
enum : int { Ace = 0, Two = 1, Three = 2, Queen = 11, King = 12 };

// Each game's layout procedure (step 8 of layOut) and deal procedure, in GameKind order.
void klondikeLayout();
void klondikeDeal();
void bigHarpLayout();
void bigHarpDeal();
void agnesLayout();
void agnesDeal();
void merryTwosLayout();
void merryTwosDeal();
void golfLayout();
void golfDeal();
void chineseLayout();
void chineseDeal();
void lookOfFortuneLayout();
void lookOfFortuneDeal();
void fansLayout();
void fansFirstDeal();
void icebreakerLayout();
void icebreakerDeal();
void fourSeasonsLayout();
void fourSeasonsDeal();
void dukeLayout();
void dukeDeal();
void shiftedCrossLayout();
void shiftedCrossDeal();
void threesLayout();
void threesDeal();
void canfieldLayout();
void canfieldDeal();
void trialLayout();
void trialDeal();
void dogsToTheBasketLayout();
void dogsToTheBasketDeal();
void scorpionLayout();
void scorpionDeal();
void pyramidLayout();
void pyramidDeal();
void freeCellLayout();
void freeCellDeal();
void napoleonsTombLayout();
void napoleonsTombDeal();
void gothicCastleLayout();
void gothicCastleDeal();
void parterreLayout();
void parterreDeal();
void fairMarketLayout();
void fairMarketDeal();
void newFashionedLayout();
void newFashionedDeal();
void eightSphinxesLayout();
void eightSphinxesDeal();
void firstAndLastLayout();
void firstAndLastDeal();
void windMillLayout();
void windMillDeal();
void sultanLayout();
void sultanDeal();
void womensKingdomLayout();
void womensKingdomDeal();
void swedishPacketLayout();
void swedishPacketDeal();
void fourPackagesLayout();
void fourPackagesDeal();
void kingsCornersLayout();
void kingsCornersDeal();
void royalMarriageLayout();
void royalMarriageDeal();
void peacockLayout();
void peacockDeal();
void spiderLayout();
void spiderDeal();
void yukonLayout();
void yukonDeal();
void bakersDozenLayout();
void bakersDozenDeal();
void eagleWingLayout();
void eagleWingDeal();
void rougeEtNoirLayout();
void rougeEtNoirDeal();
void fortyThievesLayout();
void fortyThievesDeal();
void acesUpLayout();
void acesUpDeal();
void chameleonLayout();
void chameleonDeal();
void flowerGardenLayout();
void flowerGardenDeal();
void osmosisLayout();
void osmosisDeal();
void octagonLayout();
void octagonDeal();

// ---- The games' own rules (the engine's hook points, engine/hooks.h) ----
// Acceptance rules: read play.selected, play.targetPile, play.movingCount; a pile or -1.
int golfAccept();
int gothicCastleAccept();
int firstAndLastAccept();
int fourPackagesAccept();
int spiderAccept();
int eagleWingAccept();
int rougeEtNoirAccept();
int osmosisAccept();
int napoleonsTombAccept(Regroup& regroup);
int kingsCornersAccept();

// Tap rules: play.selected holds the tapped card or -1.
void pyramidTap(bool send, int x, int y);
void acesUpTap(bool send, int x, int y);
void royalMarriageTap(bool send, int x, int y);
void kingsCornersTap(bool send, int x, int y);
void shiftedCrossTap(bool send, int x, int y);
void freeCellTap(bool send, int x, int y);
void napoleonsTombTap(bool send, int x, int y);
void womensKingdomTap(bool send, int x, int y);
void flowerGardenTap(bool send, int x, int y);

// Pyramid's deal: the next 28 cards face up onto pile in seven rows of 1..7 cards; a card's place in
// those rows (its tableau), the other piles stacked but for the stock's staircase.
void dealPyramid(int pile);
bool pyramidPlaceCard(Card& card, int pile);

// Golf: the foundation's short steps.
void golfFinishLayout();

// After-move steps: refills and the games' own steps (engine/hooks.h, afterMove).
void firstAndLastAfterMove(int target, int source);
void fourPackagesAfterMove(int target, int source);
void icebreakerAfterMove(int target, int source);
void octagonAfterMove(int target, int source);
void womensKingdomAfterMove(int target, int source);
// Canfield, Eagle Wing, Chameleon: an emptied tableau pile takes the reserve's top card.
void refillFromReserve(int target, int source);
// The first emptied tableau pile takes up to `cards` cards from the waste, the stock turned into it
// whenever it is empty.
void refillFromWaste(int cards);
// The same refills over a position, as a group's move ends.
void refillFromReserve(const core::Game& game, core::Position& at, const core::Move& move);
void refillFromWaste(const core::Game& game, core::Position& at, int cards);
// Canfield's and Chameleon's moves over a position: the generic ones with the refill from the reserve;
// the rule fields they fit (the stock turned onto one waste, one reserve that refills the columns).
extern const core::GameRules reserveRefillCore;
bool reserveRefillFits(const core::Game& game);
// The moves over a position of games whose rules are the generic ones but where they say otherwise.
extern const core::GameRules eagleWingCore;
extern const core::GameRules dogsToTheBasketCore;
extern const core::GameRules osmosisCore;
extern const core::GameRules napoleonsTombCore;
extern const core::GameRules octagonCore;
extern const core::GameRules gothicCastleCore;
extern const core::GameRules rougeEtNoirCore;
extern const core::GameRules firstAndLastCore;
extern const core::GameRules fourPackagesCore;

// Win tests where a game is not won by every card going home.
bool icebreakerWon();
bool scorpionWon();
bool fourPackagesWon();
bool kingsCornersWon();
bool royalMarriageWon();
bool acesUpWon();

// Napoleon's Tomb: the pass count drops before the stock is redealt; the arms shown after a drag step
// that reshaped the lifted group.
void napoleonsTombBeforeStockRedeal();
void napoleonsTombShowReshapedDrag();
// Dogs to the Basket: the tableau joins the waste before the redeal.
void dogsToTheBasketGatherForRedeal();

// Kings Corners: the phase check after every move (true when the phase changed), and the step
// after a card was placed by tap-tap.
bool kingsCornersPhaseCheck();
void kingsCornersAfterMove(int target, int source);
void kingsCornersAfterPlacement();
// Women's Kingdom: n cards from the bottom of the reserve go face down to the bottom of the stock.
void reserveToStock(int n);
// Free Cell: the run from play.selected up moves onto target through the free places.
void freeCellRunMove(int target);
// Free Cell's moves over a position (rules/core/core.h).
extern const core::GameRules freeCellCore;
// Golf's moves over a position.
extern const core::GameRules golfCore;
// Icebreaker's moves over a position.
extern const core::GameRules icebreakerCore;
// Spider's moves over a position.
extern const core::GameRules spiderCore;
// Games whose pile pushing is all they add: over a position they move by the generic rules.
extern const core::GameRules& dukeCore;
extern const core::GameRules& threesCore;
extern const core::GameRules& trialCore;
extern const core::GameRules& bakersDozenCore;
// The moves over a position of the games whose taps are their own.
extern const core::GameRules shiftedCrossCore;
extern const core::GameRules acesUpCore;
extern const core::GameRules kingsCornersCore;
extern const core::GameRules pyramidCore;
extern const core::GameRules flowerGardenCore;
extern const core::GameRules royalMarriageCore;
// The moves over a position of the games whose stock deals onto several piles, or whose runs lift from
// any face-up card.
extern const core::GameRules fairMarketCore;
extern const core::GameRules sultanCore;
extern const core::GameRules agnesCore;
extern const core::GameRules scorpionCore;
extern const core::GameRules yukonCore;
extern const core::GameRules chineseCore;

// Pile pushing: the after-move rules of the six games whose fans run over the piles beyond them.
void icebreakerPush(int target, int source);
void dukePush(int target, int source);
void threesPush(int target, int source);
void trialPush(int target, int source);
void spiderPush(int target, int source);
void bakersDozenPush(int target, int source);

// How far pile b (and its group) must move because of pile a; grow, or shrink with dx, dy holding
// the smallest movement found so far.
bool pushCheck(int a, int b, bool grow, int& dx, int& dy);
// Every marked pile and the cards lying in it move by (dx, dy).
void shiftGroup(int dx, int dy);

// One pushing pair (a pushes b), and the piles that move with b.
struct PushPair {
    int a, b;
};
struct PushGroup {
    int first, last;    // piles first..last
    int first2, last2;  // and a second range (-1, -1 none)
};
// Growing piles that push one group; in shrink mode their pairs are tried in this order.
struct PushSet {
    const PushPair* pairs;
    int pairCount;
    PushGroup group;
};
// The common after-move rule over a game's push sets.
void pushAfterMove(const PushSet* sets, int setCount, int target, int source);

// Fans: the table's Deal button (false when no move is left after it) and whether a move is left.
bool fansDeal();
bool anyFansMove();
