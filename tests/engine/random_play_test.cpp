// Random play over every game that has no rules of its own: taps, drags, double taps, pans and undos,
// routed as the shell routes them, with the table's invariants checked after every event.
#include <cstdio>

#include "engine_fixture.h"
#include "random_player.h"

namespace enginetest {
namespace {

// Every game whose play is the engine's alone (no acceptance, tap, after-move or Deal-button rule).
constexpr int plainGames[] = {0,  1,  2,  3,  5,  6,  9,  13, 15, 16, 21,
                              22, 23, 24, 26, 27, 29, 33, 35, 39, 41, 44};
constexpr int EventsPerGame = 3000;

class RandomPlay : public EngineTest, public ::testing::WithParamInterface<int> {
  protected:
    RandomPlayer player{std::mt19937{12345}, topPlaceOf};

    void oneEvent() { player.oneEvent(); }
};

TEST_P(RandomPlay, TheTableStaysConsistent) {
    const int game = GetParam();
    dealGame(game, 600 + game);
    expectTableConsistent(std::string(gameCatalogue[game].name) + " dealt");
    for (int e = 0; e < EventsPerGame; ++e) {
        oneEvent();
        expectTableConsistent(std::string(gameCatalogue[game].name) + " event " + std::to_string(e));
        if (HasFatalFailure() || HasFailure()) return;
        if (table.game != game) FAIL() << "the game changed";
    }
    // The run must have played: cards flew to piles and foundations, the stock dealt.
    int moves = 0, home = 0;
    for (const std::string& s : recorder.sounds) {
        moves += s == "work.wav" || s == "found.wav";
        home += s == "found.wav";
    }
    std::printf("%s: %d flights and deals, %d to foundations, %d undo steps left\n", gameCatalogue[game].name,
                moves, home, history.undoCount);
    EXPECT_GT(moves, 20);
}

// The games with rules of their own go through the engine's hook points: the same random play must
// keep their tables whole too. The pair games take cards off the table, so for them only the cards
// still dealt are checked.
constexpr int rulesGames[] = {4,  7,  8,  10, 11, 12, 14, 17, 18, 19, 20, 25,
                              28, 30, 31, 32, 34, 36, 37, 38, 40, 42, 43};

bool removesCards(int game) {
    return game == 17 || game == 31 || game == 32 || game == 40;
}

void expectDealtCardsPlaced(const std::string& where) {
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (!card.dealt) continue;
        ASSERT_GE(card.pile, 0) << where << ": card " << c;
        ASSERT_LT(card.pile, table.pileCount) << where << ": card " << c;
        if (card.moving) {
            ASSERT_TRUE(play.dragging) << where << ": card " << c << " moving without a lifted group";
        }
    }
}

class RulesRandomPlay : public RandomPlay {};

TEST_P(RulesRandomPlay, TheTableStaysConsistent) {
    const int game = GetParam();
    dealGame(game, 600 + game);
    const std::string name = gameCatalogue[game].name;
    for (int e = 0; e < EventsPerGame; ++e) {
        oneEvent();
        if (removesCards(game)) {
            expectDealtCardsPlaced(name + " event " + std::to_string(e));
        } else {
            expectTableConsistent(name + " event " + std::to_string(e));
        }
        if (HasFatalFailure() || HasFailure()) return;
        if (table.game != game) FAIL() << "the game changed";
    }
}

INSTANTIATE_TEST_SUITE_P(RulesGames, RulesRandomPlay, ::testing::ValuesIn(rulesGames),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "game" + std::to_string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(PlainGames, RandomPlay, ::testing::ValuesIn(plainGames),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "game" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace enginetest
