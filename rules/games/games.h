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

#define TARVIK_GAME(name) \
    void name##Layout();  \
    void name##Deal();

TARVIK_GAME(klondike)
TARVIK_GAME(bigHarp)
TARVIK_GAME(agnes)
TARVIK_GAME(merryTwos)
TARVIK_GAME(golf)
TARVIK_GAME(chinese)
TARVIK_GAME(lookOfFortune)
TARVIK_GAME(fans)
TARVIK_GAME(icebreaker)
TARVIK_GAME(fourSeasons)
TARVIK_GAME(duke)
TARVIK_GAME(shiftedCross)
TARVIK_GAME(threes)
TARVIK_GAME(canfield)
TARVIK_GAME(trial)
TARVIK_GAME(dogsToTheBasket)
TARVIK_GAME(scorpion)
TARVIK_GAME(pyramid)
TARVIK_GAME(freeCell)
TARVIK_GAME(napoleonsTomb)
TARVIK_GAME(gothicCastle)
TARVIK_GAME(parterre)
TARVIK_GAME(fairMarket)
TARVIK_GAME(newFashioned)
TARVIK_GAME(eightSphinxes)
TARVIK_GAME(firstAndLast)
TARVIK_GAME(windMill)
TARVIK_GAME(sultan)
TARVIK_GAME(womensKingdom)
TARVIK_GAME(swedishPacket)
TARVIK_GAME(fourPackages)
TARVIK_GAME(kingsCorners)
TARVIK_GAME(royalMarriage)
TARVIK_GAME(peacock)
TARVIK_GAME(spider)
TARVIK_GAME(yukon)
TARVIK_GAME(bakersDozen)
TARVIK_GAME(eagleWing)
TARVIK_GAME(rougeEtNoir)
TARVIK_GAME(fortyThieves)
TARVIK_GAME(acesUp)
TARVIK_GAME(chameleon)
TARVIK_GAME(flowerGarden)
TARVIK_GAME(osmosis)
TARVIK_GAME(octagon)

#undef TARVIK_GAME
