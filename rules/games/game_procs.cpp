// The games' procedures by GameKind: layout, deal and whether the rest of the deck then goes to the stock.
#include "rules/games/games.h"

// Games whose deal leaves nothing for a stock, or places the stock itself, say false.
const GameProcs gameProcs[GameCount] = {
    {klondikeLayout, klondikeDeal, true},                // 0
    {bigHarpLayout, bigHarpDeal, true},                  // 1
    {agnesLayout, agnesDeal, true},                      // 2
    {merryTwosLayout, merryTwosDeal, true},              // 3
    {golfLayout, golfDeal, true},                        // 4
    {chineseLayout, chineseDeal, true},                  // 5
    {lookOfFortuneLayout, lookOfFortuneDeal, true},      // 6
    {fansLayout, fansDeal, false},                       // 7
    {icebreakerLayout, icebreakerDeal, true},            // 8
    {fourSeasonsLayout, fourSeasonsDeal, true},          // 9
    {dukeLayout, dukeDeal, true},                        // 10
    {shiftedCrossLayout, shiftedCrossDeal, true},        // 11
    {threesLayout, threesDeal, true},                    // 12
    {canfieldLayout, canfieldDeal, true},                // 13
    {trialLayout, trialDeal, true},                      // 14
    {dogsToTheBasketLayout, dogsToTheBasketDeal, true},  // 15
    {scorpionLayout, scorpionDeal, true},                // 16
    {pyramidLayout, pyramidDeal, true},                  // 17
    {freeCellLayout, freeCellDeal, false},               // 18
    {napoleonsTombLayout, napoleonsTombDeal, true},      // 19
    {gothicCastleLayout, gothicCastleDeal, true},        // 20
    {parterreLayout, parterreDeal, true},                // 21
    {fairMarketLayout, fairMarketDeal, true},            // 22
    {newFashionedLayout, newFashionedDeal, true},        // 23
    {eightSphinxesLayout, eightSphinxesDeal, true},      // 24
    {firstAndLastLayout, firstAndLastDeal, false},       // 25
    {windMillLayout, windMillDeal, true},                // 26
    {sultanLayout, sultanDeal, true},                    // 27
    {womensKingdomLayout, womensKingdomDeal, true},      // 28
    {swedishPacketLayout, swedishPacketDeal, true},      // 29
    {fourPackagesLayout, fourPackagesDeal, false},       // 30
    {kingsCornersLayout, kingsCornersDeal, true},        // 31
    {royalMarriageLayout, royalMarriageDeal, false},     // 32
    {peacockLayout, peacockDeal, false},                 // 33
    {spiderLayout, spiderDeal, true},                    // 34
    {yukonLayout, yukonDeal, true},                      // 35
    {bakersDozenLayout, bakersDozenDeal, false},         // 36
    {eagleWingLayout, eagleWingDeal, true},              // 37
    {rougeEtNoirLayout, rougeEtNoirDeal, true},          // 38
    {fortyThievesLayout, fortyThievesDeal, true},        // 39
    {acesUpLayout, acesUpDeal, true},                    // 40
    {chameleonLayout, chameleonDeal, true},              // 41
    {flowerGardenLayout, flowerGardenDeal, false},       // 42
    {osmosisLayout, osmosisDeal, true},                  // 43
    {octagonLayout, octagonDeal, true},                  // 44
};
