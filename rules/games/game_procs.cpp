// SPDX-License-Identifier: GPL-3.0-or-later
// The games' procedures by GameKind: layout, deal, whether the rest of the deck then goes to the stock, own
// rules.
#include "rules/games/games.h"

// Games whose deal leaves nothing for a stock, or places the stock itself, say false. The hooks
// (engine/hooks.h) are named; games without them play generically.
// clang-format off
const GameProcs gameProcs[GameCount] = {
    {klondikeLayout, klondikeDeal, true},                                                        // 0
    {bigHarpLayout, bigHarpDeal, true},                                                          // 1
    {agnesLayout, agnesDeal, true, {}, &agnesCore},                                              // 2
    {merryTwosLayout, merryTwosDeal, true},                                                      // 3
    {golfLayout, golfDeal, true, {.accept = golfAccept, .tapSendsColumnTop = true}, &golfCore,
     golfFinishLayout},                                                                          // 4
    {chineseLayout, chineseDeal, true, {}, &chineseCore},                                        // 5
    {lookOfFortuneLayout, lookOfFortuneDeal, true},                                              // 6
    {fansLayout, fansFirstDeal, false, {.dealButton = fansDeal}},                                // 7
    {icebreakerLayout, icebreakerDeal, true,
     {.afterMove = icebreakerAfterMove, .pushRule = icebreakerPush, .isWon = icebreakerWon},
     &icebreakerCore},                                                                           // 8
    {fourSeasonsLayout, fourSeasonsDeal, true},                                                  // 9
    {dukeLayout, dukeDeal, true, {.pushRule = dukePush}, &dukeCore},                             // 10
    {shiftedCrossLayout, shiftedCrossDeal, true, {.tap = shiftedCrossTap}, &shiftedCrossCore},   // 11
    {threesLayout, threesDeal, true, {.pushRule = threesPush}, &threesCore},                     // 12
    {canfieldLayout, canfieldDeal, true, {.afterMove = refillFromReserve}, &reserveRefillCore},  // 13
    {trialLayout, trialDeal, true, {.pushRule = trialPush}, &trialCore},                         // 14
    {dogsToTheBasketLayout, dogsToTheBasketDeal, true,
     {.gatherForRedeal = dogsToTheBasketGatherForRedeal}, &dogsToTheBasketCore},                 // 15
    {scorpionLayout, scorpionDeal, true, {.isWon = scorpionWon}, &scorpionCore},                 // 16
    {pyramidLayout, pyramidDeal, true,
     {.tap = pyramidTap, .placeCard = pyramidPlaceCard, .tableauInRows = true}, &pyramidCore},   // 17
    {freeCellLayout, freeCellDeal, false, {.tap = freeCellTap, .highlightsRun = true},
     &freeCellCore},                                                                             // 18
    {napoleonsTombLayout, napoleonsTombDeal, true,
     {.acceptRegroup = napoleonsTombAccept, .tap = napoleonsTombTap,
      .beforeStockRedeal = napoleonsTombBeforeStockRedeal,
      .showReshapedDrag = napoleonsTombShowReshapedDrag},
     &napoleonsTombCore},                                                                        // 19
    {gothicCastleLayout, gothicCastleDeal, true, {.accept = gothicCastleAccept}, &gothicCastleCore},  // 20
    {parterreLayout, parterreDeal, true},                                                        // 21
    {fairMarketLayout, fairMarketDeal, true, {}, &fairMarketCore},                               // 22
    {newFashionedLayout, newFashionedDeal, true},                                                // 23
    {eightSphinxesLayout, eightSphinxesDeal, true},                                              // 24
    {firstAndLastLayout, firstAndLastDeal, false,
     {.accept = firstAndLastAccept, .afterMove = firstAndLastAfterMove}, &firstAndLastCore},     // 25
    {windMillLayout, windMillDeal, true},                                                        // 26
    {sultanLayout, sultanDeal, true, {}, &sultanCore},                                           // 27
    {womensKingdomLayout, womensKingdomDeal, true,
     {.tap = womensKingdomTap, .afterMove = womensKingdomAfterMove}},                            // 28
    {swedishPacketLayout, swedishPacketDeal, true},                                              // 29
    {fourPackagesLayout, fourPackagesDeal, false,
     {.accept = fourPackagesAccept, .afterMove = fourPackagesAfterMove, .isWon = fourPackagesWon},
     &fourPackagesCore},                                                                         // 30
    {kingsCornersLayout, kingsCornersDeal, true,
     {.accept = kingsCornersAccept, .tap = kingsCornersTap, .afterMove = kingsCornersAfterMove,
      .afterTapMove = kingsCornersAfterPlacement, .isWon = kingsCornersWon},
     &kingsCornersCore},                                                                         // 31
    {royalMarriageLayout, royalMarriageDeal, false,
     {.tap = royalMarriageTap, .isWon = royalMarriageWon}, &royalMarriageCore},                  // 32
    {peacockLayout, peacockDeal, false},                                                         // 33
    {spiderLayout, spiderDeal, true, {.accept = spiderAccept, .pushRule = spiderPush}, &spiderCore},  // 34
    {yukonLayout, yukonDeal, true, {}, &yukonCore},                                              // 35
    {bakersDozenLayout, bakersDozenDeal, false, {.pushRule = bakersDozenPush}, &bakersDozenCore},  // 36
    {eagleWingLayout, eagleWingDeal, true,
     {.accept = eagleWingAccept, .afterMove = refillFromReserve}, &eagleWingCore},               // 37
    {rougeEtNoirLayout, rougeEtNoirDeal, true, {.accept = rougeEtNoirAccept}, &rougeEtNoirCore},  // 38
    {fortyThievesLayout, fortyThievesDeal, true},                                                // 39
    {acesUpLayout, acesUpDeal, true, {.tap = acesUpTap, .isWon = acesUpWon}, &acesUpCore},       // 40
    {chameleonLayout, chameleonDeal, true, {.afterMove = refillFromReserve}, &reserveRefillCore},  // 41
    {flowerGardenLayout, flowerGardenDeal, false, {.tap = flowerGardenTap, .reserveOpen = true},
     &flowerGardenCore},                                                                         // 42
    {osmosisLayout, osmosisDeal, true, {.accept = osmosisAccept}, &osmosisCore},                 // 43
    {octagonLayout, octagonDeal, true, {.afterMove = octagonAfterMove}, &octagonCore},           // 44
};
// clang-format on
