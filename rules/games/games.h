// The 45 games' own procedures (layout and deal, one file a game) and the small helpers they share.
#pragma once

#include "rules/rules.h"

// Where Fans puts the table's Deal button (its top-left corner; the button keeps its own size).
constexpr int fansDealButtonX = 166;
constexpr int fansDealButtonY = 275;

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
void fansDeal();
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
