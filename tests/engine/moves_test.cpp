// SPDX-License-Identifier: GPL-3.0-or-later
// The move engine on Klondike positions: taps, acceptance, sends, the stock, redeals, pairs, flights.
#include <algorithm>
#include <array>
#include <vector>

#include "engine_fixture.h"
#include "rules/core/core.h"

namespace enginetest {
namespace {

constexpr int Klondike = 0;
// Pile numbers in the Klondike layout: the foundations run from 1 to 4, and the seven columns from
// 6 to 12.
constexpr int Stock = 0, Foundation1 = 1, Waste = 5, T1 = 6, T2 = 7, T3 = 8;
// The suit numbers feed cardOf(); 0 and 1 are red, 2 and 3 black.
constexpr int Diamonds = 0, Hearts = 1, Clubs = 2, Spades = 3;

class MovesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The deal is made for its layout and rules; its cards are then taken off so that each
        // test places just those it needs.
        dealGame(Klondike, 754);
        clearPiles();
    }
    bool played(const char* name) const {
        return std::find(recorder.sounds.begin(), recorder.sounds.end(), name) != recorder.sounds.end();
    }
};

TEST_F(MovesTest, TapTapMovesACardAndRecordsOneUndoStep) {
    // Ranks count from 0, so this is the six of clubs and the next the five of diamonds, a red
    // five that may go on a black six.
    put(T1, Clubs, 5);
    put(T2, Diamonds, 4);
    // Called once the cards are placed, so the hand-made position is the one that undo leads back
    // to.
    startHistory();
    const int five = cardOf(Diamonds, 4);

    tapCard(five);
    ASSERT_TRUE(play.dragging);
    EXPECT_EQ(play.selected, five);
    EXPECT_TRUE(table.cards[five].moving);

    tapPile(T1);
    EXPECT_FALSE(play.dragging);
    EXPECT_EQ(play.selected, -1);
    const Card& c = table.cards[five];
    EXPECT_EQ(c.pile, T1);
    EXPECT_EQ(c.order, 1);
    EXPECT_FALSE(c.moving);
    // The card at order 1 lies one fan step from the pile's own position.
    EXPECT_EQ(c.x, table.piles[T1].x + table.piles[T1].upDx);
    EXPECT_EQ(c.y, table.piles[T1].y + table.piles[T1].upDy);
    EXPECT_EQ(table.piles[T2].count, 0);
    EXPECT_EQ(table.piles[T1].count, 2);
    EXPECT_TRUE(played("work.wav"));
    // A single move gives 2 because the starting position is counted as well.
    EXPECT_EQ(history.undoCount, 2);
    EXPECT_TRUE(history.undoEnabled);
}

TEST_F(MovesTest, RefusedTapDropsTheSelectionAndLiftsTheTappedCard) {
    put(T1, Clubs, 5);
    put(T2, Spades, 4);
    const int six = cardOf(Clubs, 5), five = cardOf(Spades, 4);
    tapCard(five);
    tapCard(six);  // same colour: refused
    EXPECT_EQ(table.cards[five].pile, T2);
    EXPECT_FALSE(table.cards[five].moving);
    // One tap does two things here: it puts the five back on its pile and lifts the six in its
    // place.
    EXPECT_EQ(play.selected, six);
    EXPECT_TRUE(table.cards[six].moving);

    // A tap on the lifted card's own pile drops it and lifts the tapped card anew.
    tapCard(six);
    EXPECT_TRUE(play.dragging);
    EXPECT_EQ(play.selected, six);
}

TEST_F(MovesTest, PickupRuleOneLiftsValidRunsOnly) {
    put(T1, Spades, 9);
    put(T1, Hearts, 8);
    put(T1, Clubs, 7);
    put(T2, Clubs, 9);
    put(T2, Diamonds, 8);
    put(T2, Hearts, 7);  // same colour on the Nine of diamonds: the run is broken
    // Ten, nine and eight alternate in colour, so a tap on the lowest lifts the whole run of
    // three.
    tapCard(cardOf(Spades, 9));
    EXPECT_TRUE(play.dragging);
    EXPECT_EQ(play.movingCount, 3);
    // The group must be let go first, or the next tap would be taken as a try to move it.
    deselect();
    tapCard(cardOf(Diamonds, 8));
    EXPECT_FALSE(play.dragging) << "a card under a broken run is not the top";
    tapCard(cardOf(Hearts, 7));
    EXPECT_TRUE(play.dragging);
    // The top card is a run of one and can be lifted although the cards below it do not fit.
    EXPECT_EQ(play.movingCount, 1);
}

// What a tap does by the generic rules, pile class by pile class: it lifts, turns up or leaves alone.
TEST_F(MovesTest, AGenericTapLiftsTurnsOrLeavesAloneByThePilesClass) {
    put(Waste, Clubs, 4);
    put(Waste, Hearts, 6);
    put(Foundation1, Spades, 0);
    put(T1, Diamonds, 9, false);
    put(T1, Diamonds, 8, false);
    put(T2, Clubs, 11);
    struct Case {
        const char* what;
        int card;
        bool movable;  // the foundation's cards may move
        bool lifted, turned;
    };
    const Case cases[] = {
        {"the waste's top", cardOf(Hearts, 6), false, true, false},
        {"a card under the waste's top", cardOf(Clubs, 4), false, false, false},
        {"a foundation's top", cardOf(Spades, 0), false, false, false},
        {"a foundation's top that may move", cardOf(Spades, 0), true, true, false},
        {"a face-down top", cardOf(Diamonds, 8), false, false, true},
        {"a face-down card under it", cardOf(Diamonds, 9), false, false, false},
        {"a column's face-up top", cardOf(Clubs, 11), false, true, false},
    };
    for (const Case& k : cases) {
        table.rules.foundationCardsMovable = k.movable;
        const byte wasUp = table.cards[k.card].faceUp;
        int x, y;
        centreOf(k.card, x, y);
        play.selected = k.card;
        genericTap(false, x, y);
        EXPECT_EQ(play.dragging, k.lifted) << k.what;
        EXPECT_EQ(table.cards[k.card].faceUp != wasUp, k.turned) << k.what;
        deselect();
        table.cards[k.card].faceUp = wasUp;
    }
}

// A pile that is the waste and the foundation at once (Golf's): a tap lifts its top as the waste's.
TEST_F(EngineTest, ATapOnAPileThatIsWasteAndFoundationLiftsItsTop) {
    constexpr int Golf = 4;
    dealGame(Golf, 21);
    const int home = table.waste.first;
    ASSERT_TRUE(isFoundation(home));
    int x, y;
    topPlaceOf(table.stockPile, x, y);
    tapTable(false, x, y);
    const int card = topCard(home);
    ASSERT_GE(card, 0);
    tapCard(card);
    EXPECT_TRUE(play.dragging);
    EXPECT_EQ(play.selected, card);
}

TEST_F(MovesTest, SendTapGoesToTheLowestFoundationThatTakesIt) {
    put(T1, Hearts, 0);
    put(T2, Clubs, 3, false);
    // Foundation 3 is taken while 1, 2 and 4 are empty, so the ace has a choice and must land on
    // 1.
    put(Foundation1 + 2, Spades, 0);
    const int ace = cardOf(Hearts, 0);
    tapCard(ace, true);
    EXPECT_EQ(table.cards[ace].pile, Foundation1);
    EXPECT_TRUE(played("found.wav"));
    EXPECT_FALSE(play.dragging);

    // A face-down top card and a card on a foundation do nothing.
    recorder.sounds.clear();
    tapCard(cardOf(Clubs, 3), true);
    tapCard(cardOf(Spades, 0), true);
    EXPECT_EQ(table.cards[cardOf(Clubs, 3)].pile, T2);
    EXPECT_EQ(table.cards[cardOf(Spades, 0)].pile, Foundation1 + 2);
    // The sounds were cleared after the first send, so an empty list shows that neither refused
    // tap started a flight.
    EXPECT_TRUE(recorder.sounds.empty());
}

TEST_F(MovesTest, DefaultAcceptance) {
    put(Foundation1, Hearts, 0);
    put(T1, Clubs, 5);
    // A black ten would take the red nine of the case below if it were face up, so the refusal can
    // come only from its face.
    put(T2, Spades, 9, false);
    // The two of hearts lies on the waste because rule -4 looks at where a card comes from; the
    // six of clubs in T1 is its counterpart.
    put(Waste, Hearts, 1);
    struct Case {
        const char* what;
        int card, target, moving;
        // In these cases emptyRule -1 admits only the rank in emptyRank (12, the king), -2 admits
        // any card and -4 a card from the waste.
        int foundationBase, emptyRule, emptyRank;
        bool accepted;
    };
    const Case cases[] = {
        {"two on its ace", cardOf(Hearts, 1), Foundation1, 1, 0, -1, 12, true},
        {"two of another suit", cardOf(Diamonds, 1), Foundation1, 1, 0, -1, 12, false},
        {"a group onto a foundation", cardOf(Hearts, 1), Foundation1, 2, 0, -1, 12, false},
        {"ace onto an empty foundation", cardOf(Spades, 0), Foundation1 + 1, 1, 0, -1, 12, true},
        {"ace while the start rank is five", cardOf(Spades, 0), Foundation1 + 1, 1, 4, -1, 12, false},
        {"five red on six black", cardOf(Hearts, 4), T1, 1, 0, -1, 12, true},
        {"five black on six black", cardOf(Spades, 4), T1, 1, 0, -1, 12, false},
        {"onto a face-down card", cardOf(Hearts, 8), T2, 1, 0, -1, 12, false},
        {"king onto an empty column", cardOf(Hearts, 12), T3, 1, 0, -1, 12, true},
        {"queen onto an empty column", cardOf(Hearts, 11), T3, 1, 0, -1, 12, false},
        {"any card, rule -2", cardOf(Hearts, 3), T3, 1, 0, -2, -1, true},
        {"from the waste, rule -4", cardOf(Hearts, 1), T3, 1, 0, -4, -1, true},
        {"from the tableau, rule -4", cardOf(Clubs, 5), T3, 1, 0, -4, -1, false},
    };
    for (const Case& k : cases) {
        // Each case writes all the rule and selection fields it depends on, so none inherits a
        // value from the case before.
        table.foundationBase = k.foundationBase;
        table.rules.emptyTableauRule = k.emptyRule;
        table.rules.emptyTableauRank = k.emptyRank;
        play.selected = k.card;
        play.targetPile = k.target;
        play.movingCount = k.moving;
        // acceptTarget() answers with the target pile itself or -1, and works on the selection set
        // by hand here, without any tap.
        EXPECT_EQ(acceptTarget(), k.accepted ? k.target : -1) << k.what;
    }
}

// The rules read the table as a position: each pile's dealt cards by order whatever their indices,
// the top as topCard finds it (the lower index where two share an order), undealt cards in no pile.
TEST_F(MovesTest, TheTableReadAsAPositionKeepsEachPileByOrder) {
    put(T1, Spades, 12);
    put(T1, Diamonds, 11, false);
    put(T1, Clubs, 10);
    put(T2, Hearts, 4);
    put(Foundation1, Clubs, 0);
    put(T2, Hearts, 7);
    table.cards[cardOf(Hearts, 7)].order = 0;  // a second card at the same order
    const core::TableView& v = core::viewTable();
    const int t1[] = {cardOf(Spades, 12), cardOf(Diamonds, 11), cardOf(Clubs, 10)};
    ASSERT_EQ(v.at.count(T1), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(v.at.pile(T1)[k] & core::CardBits, t1[k]) << k;
    EXPECT_FALSE(v.at.pile(T1)[1] & core::FaceUp);
    EXPECT_TRUE(v.at.pile(T1)[2] & core::FaceUp);
    ASSERT_EQ(v.at.count(T2), 2);
    EXPECT_EQ(v.at.top(T2), topCard(T2));
    EXPECT_EQ(v.at.count(Foundation1), 1);
    EXPECT_EQ(v.game.dealtCount, 6);
    int inPiles = 0;
    for (int p = 0; p < v.game.pileCount; ++p) inPiles += v.at.count(p);
    EXPECT_EQ(inPiles, 6);
    // A run read from a card the rules find at its place: the face-down queen breaks it.
    EXPECT_FALSE(validRunFrom(cardOf(Spades, 12), SuitAlternate, RankDown));
    EXPECT_TRUE(validRunFrom(cardOf(Diamonds, 11), SuitAlternate, RankDown)) << "the cards above are one run";
    table.cards[cardOf(Diamonds, 11)].faceUp = 1;
    EXPECT_TRUE(validRunFrom(cardOf(Spades, 12), SuitAlternate, RankDown));
    EXPECT_FALSE(validRunFrom(cardOf(Spades, 12), SuitSame, RankDown));
}

// The play-out offers whole runs of thirteen first (where groups may be lifted), then the tableau's
// face-up tops by card index whatever their piles, each to the foundations in order; the Autoplay
// turns up the face-down tops outside the stock by card index.
TEST_F(MovesTest, ThePlayOutAndTheTurnUpsGoByCardIndex) {
    for (int r = 12; r >= 0; --r) put(T3, Spades, r);
    put(T1, Hearts, 3);
    put(T2, Clubs, 2);
    put(T3 + 1, Diamonds, 9, false);
    put(T3 + 2, Diamonds, 7);
    put(Stock, Diamonds, 1, false);
    put(Waste, Diamonds, 5, false);
    const core::TableView& v = core::viewTable();
    std::vector<std::array<int, 3>> asked;
    auto refuse = [&](int card, int count, int f) {
        asked.push_back({card, count, f});
        return -1;
    };
    EXPECT_EQ(core::nextHome(v.game, v.at, refuse).card, -1);
    const int firstHome = table.foundation.first, homes = table.foundation.size();
    // The face-up tops by index: the Eight of diamonds, the Four of hearts, the Three of clubs, the Ace of spades.
    const int tops[] = {cardOf(Diamonds, 7), cardOf(Hearts, 3), cardOf(Clubs, 2), cardOf(Spades, 0)};
    ASSERT_EQ(asked.size(), static_cast<std::size_t>(homes * 5));
    for (int f = 0; f < homes; ++f) EXPECT_EQ(asked[f], (std::array<int, 3>{cardOf(Spades, 12), 13, firstHome + f}));
    for (int i = 0; i < 4; ++i)
        for (int f = 0; f < homes; ++f)
            EXPECT_EQ(asked[homes * (i + 1) + f], (std::array<int, 3>{tops[i], 1, firstHome + f})) << i << " " << f;
    const core::HomeMove second = core::nextHome(v.game, v.at, [&](int card, int, int f) {
        return card == cardOf(Clubs, 2) && f == firstHome + 1 ? f : -1;
    });
    EXPECT_EQ(second.card, cardOf(Clubs, 2));
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(second.to, firstHome + 1);
    table.rules.pickupRule = 0;
    asked.clear();
    const core::TableView& tops0 = core::viewTable();
    core::nextHome(tops0.game, tops0.at, refuse);
    EXPECT_EQ(asked.front()[1], 1) << "no runs where only top cards are lifted";

    int down[MaxPiles];
    ASSERT_EQ(core::faceDownTops(tops0.game, tops0.at, down), 2) << "the stock's back stays";
    EXPECT_EQ(down[0], cardOf(Diamonds, 5));
    EXPECT_EQ(down[1], cardOf(Diamonds, 9));
}

TEST_F(MovesTest, StockTapDealsOneCardAsOneUndoStep) {
    put(Stock, Clubs, 1, false);
    put(Stock, Clubs, 2, false);
    put(Stock, Clubs, 3, false);
    startHistory();
    tapPile(Stock);
    // The card put last is the top of the stock and the first to be dealt.
    const int top = cardOf(Clubs, 3);
    EXPECT_EQ(table.cards[top].pile, Waste);
    EXPECT_TRUE(table.cards[top].faceUp);
    EXPECT_EQ(table.piles[Stock].count, 2);
    EXPECT_TRUE(played("work.wav"));
    EXPECT_EQ(history.undoCount, 2);
    EXPECT_EQ(gameStats[Klondike].played, 1) << "a stock tap reaches the card logic";
    // Undo must bring back the face as well as the pile: the card was turned up on its way to the
    // waste.
    undo();
    EXPECT_EQ(table.cards[top].pile, Stock);
    EXPECT_FALSE(table.cards[top].faceUp);
    EXPECT_EQ(table.piles[Stock].count, 3);
}

// Where a stock tap sends each card, onto the tableau in batches of two: mode 0 every column in turn,
// mode 1 only the empty ones, mode 2 one card to the first empty one; none empty refuses the tap.
TEST_F(MovesTest, TheStockDealsWhereItsModeSends) {
    for (int r = 0; r < 9; ++r) put(Stock, Clubs, r, false);
    for (int p = T1; p <= table.tableau.last; ++p)
        if (p != T2 && p != T3 + 2) put(p, Hearts, p - T1);
    table.rules.dealTarget = 1;
    table.dealBatch = 2;
    struct Case {
        int mode;
        std::vector<int> to;
    };
    const Case cases[] = {
        {0, {T1, T1, T2, T2, T3, T3, T3 + 1, T3 + 1, T3 + 2}},
        {1, {T2, T2, T3 + 2, T3 + 2}},
        {2, {T2}},
    };
    for (const Case& k : cases) {
        const core::TableView& v = core::viewTable();
        std::uint8_t to[MaxCards];
        const int n = core::stockDeal(v.game, v.at, k.mode, to);
        EXPECT_EQ(std::vector<int>(to, to + std::max(n, 0)), k.to) << "mode " << k.mode;
    }
    put(T2, Hearts, 11);
    put(T3 + 2, Hearts, 12);
    const core::TableView& full = core::viewTable();
    std::uint8_t to[MaxCards];
    EXPECT_EQ(core::stockDeal(full.game, full.at, 1, to), -1);
    EXPECT_EQ(core::stockDeal(full.game, full.at, 0, to), 9) << "mode 0 deals onto columns that hold cards";
}

TEST_F(MovesTest, StockModeOneWithoutAnEmptyTargetDealsNothing) {
    put(Stock, Clubs, 1, false);
    // The waste holds a card while every column is empty, so empty columns do not make this deal
    // possible.
    put(Waste, Clubs, 2);
    table.rules.stockTapMode = 1;
    EXPECT_FALSE(dealStock(1));
    EXPECT_EQ(table.piles[Stock].count, 1);
    EXPECT_FALSE(played("work.wav"));
}

TEST_F(MovesTest, RedealReversesTheWasteAndUndoGivesTheRedealBack) {
    for (int r = 0; r < 3; ++r) put(Waste, Diamonds, r);
    // redealsUsed stands at 1 before any redeal, as the last undo below shows, so a limit of 2
    // leaves exactly one.
    table.redealLimit = 2;
    startHistory();
    tapPile(Stock);  // the empty stock
    EXPECT_EQ(table.redealsUsed, 2);
    EXPECT_EQ(table.piles[Stock].count, 3);
    EXPECT_EQ(table.piles[Waste].count, 0);
    // The waste holds ranks 0, 1, 2 from the bottom up, and the stock gets 2, 1, 0. Rank 0 is then
    // on top and is dealt first, which repeats the earlier sequence.
    EXPECT_EQ(table.cards[cardOf(Diamonds, 2)].order, 0) << "the waste's top is the stock's bottom";
    EXPECT_FALSE(table.cards[cardOf(Diamonds, 2)].faceUp);
    EXPECT_TRUE(played("return.wav"));

    // Dealing again: the card that was on top of the waste comes last.
    for (int k = 0; k < 3; ++k) tapPile(Stock);
    EXPECT_EQ(table.cards[cardOf(Diamonds, 2)].order, 2);
    EXPECT_EQ(table.cards[cardOf(Diamonds, 0)].order, 0);

    // No redeal is left: the empty stock does nothing.
    tapPile(Stock);
    EXPECT_EQ(table.piles[Waste].count, 3);
    EXPECT_EQ(table.redealsUsed, 2);

    // Undoing the later deals keeps the redeal spent; undoing the redeal gives it back.
    undo();
    // Four steps are on record, the redeal and three deals; the refused tap on the empty stock
    // added none.
    EXPECT_EQ(table.redealsUsed, 2);
    undo();
    undo();
    EXPECT_EQ(table.redealsUsed, 2);
    undo();
    EXPECT_EQ(table.redealsUsed, 1);
    EXPECT_EQ(table.piles[Waste].count, 3);
    EXPECT_EQ(table.piles[Stock].count, 0);
}

TEST_F(MovesTest, FlightFramesFollowTheLength) {
    // The values fit one frame for each whole 10 pixels of distance, at least 1 and at most 15: 95
    // gives 9, 4 is raised to 1 and 200 cut to 15. The slanted (14, 10) is about 17 long and gives
    // 1, where the sum of its sides would give 2.
    const struct {
        int dx, dy, frames;
    } cases[] = {{4, 0, 1}, {200, 0, 15}, {95, 0, 9}, {15, 0, 1}, {25, 0, 2}, {0, -24, 2}, {14, 10, 1}};
    for (const auto& k : cases) EXPECT_EQ(flightFrames(k.dx, k.dy), k.frames) << k.dx << "," << k.dy;
}

TEST_F(MovesTest, AGroupLandsFannedAndEveryFramePauses) {
    put(T1, Spades, 10);
    put(T3, Hearts, 9);
    put(T3, Clubs, 8);
    put(T3, Diamonds, 7);
    const int ten = cardOf(Hearts, 9);
    tapCard(ten);
    ASSERT_EQ(play.movingCount, 3);
    // The distance is taken before the second tap, since landing overwrites the card's position.
    const int dx = table.piles[T1].x + table.piles[T1].upDx - table.cards[ten].x;
    const int dy = table.piles[T1].y + table.piles[T1].upDy - table.cards[ten].y;
    recorder.sleeps.clear();
    tapPile(T1);
    // The pauses match a single flight, so the three cards travel together and not one after
    // another.
    EXPECT_EQ(recorder.sleepsOf(10), flightFrames(dx, dy));
    const Pile& p = table.piles[T1];
    const int group[3] = {ten, cardOf(Clubs, 8), cardOf(Diamonds, 7)};
    for (int k = 0; k < 3; ++k) {
        // The jack already on the pile has order 0, so the group takes 1, 2 and 3 in its old
        // sequence.
        EXPECT_EQ(table.cards[group[k]].order, 1 + k);
        EXPECT_EQ(table.cards[group[k]].x, p.x + (1 + k) * p.upDx);
        EXPECT_EQ(table.cards[group[k]].y, p.y + (1 + k) * p.upDy);
    }
}

TEST_F(MovesTest, PairStepsHighlightAndRemove) {
    put(T1, Clubs, 5);
    put(T2, Hearts, 6);
    put(T3, Spades, 3);
    put(T3, Spades, 12);
    const int a = cardOf(Clubs, 5), b = cardOf(Hearts, 6), king = cardOf(Spades, 12);
    play.selected = a;
    // With false the step only marks the card or clears the mark; the calls with true take cards
    // off.
    removePairStep(false);
    EXPECT_EQ(play.highlighted, a);
    play.selected = a;
    removePairStep(false);
    EXPECT_EQ(play.highlighted, -1) << "the highlighted card again clears the highlight";

    play.selected = a;
    removePairStep(false);
    play.selected = b;
    recorder.sleeps.clear();
    removePairStep(true);
    EXPECT_FALSE(table.cards[a].dealt);
    EXPECT_FALSE(table.cards[b].dealt);
    // A removed card keeps a pile number but is no longer dealt and is not in that pile's count,
    // so code that walks the cards must check dealt first.
    EXPECT_EQ(table.cards[a].pile, Foundation1);
    EXPECT_EQ(table.piles[T1].count, 0);
    EXPECT_EQ(table.piles[T2].count, 0);
    EXPECT_EQ(table.piles[Foundation1].count, 0);
    EXPECT_EQ(play.highlighted, -1);
    // Both cards fade in the same five frames; one after the other would give ten pauses.
    EXPECT_EQ(recorder.sleepsOf(20), 5);
    EXPECT_TRUE(played("found.wav"));

    // A card removed alone fades in five frames too.
    play.selected = king;
    recorder.sleeps.clear();
    // No card is highlighted now, so the selected king goes without a partner.
    removePairStep(true);
    EXPECT_FALSE(table.cards[king].dealt);
    EXPECT_EQ(recorder.sleepsOf(20), 5);
}

TEST_F(MovesTest, RedealTableauKeepsOrDealsAfresh) {
    for (int r = 0; r < 5; ++r) put(T1, Clubs, r);
    for (int r = 0; r < 3; ++r) put(T2, Hearts, r);
    // Eight cards in sequence, four to a pile: clubs 0 to 3 stay in T1, and club 4 with hearts 0
    // to 2 fill T2, which puts heart 2 at order 3.
    redealTableau(4, false);
    // Without shuffle the sequence stays: four to a pile, the rest onto the next.
    EXPECT_EQ(table.piles[T1].count, 4);
    EXPECT_EQ(table.piles[T2].count, 4);
    EXPECT_EQ(table.cards[cardOf(Clubs, 4)].pile, T2);
    EXPECT_EQ(table.cards[cardOf(Clubs, 4)].order, 0);
    EXPECT_EQ(table.cards[cardOf(Hearts, 2)].order, 3);
    const Pile& p = table.piles[T2];
    EXPECT_EQ(table.cards[cardOf(Hearts, 2)].x, p.x + 3 * p.upDx);

    // A shuffle leaves no card in a known place, so only the limit per pile and the total are
    // checked: eight cards, at most three to a pile.
    redealTableau(3, true);
    int total = 0;
    for (int t = T1; t <= T1 + 6; ++t) {
        EXPECT_LE(table.piles[t].count, 3);
        total += table.piles[t].count;
    }
    EXPECT_EQ(total, 8);
    // Undealt cards are allowed because just eight of the deck were put on the table.
    expectTableConsistent("after the redeal", true);
}

}  // namespace
}  // namespace enginetest
