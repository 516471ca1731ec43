// Random play over every game with rules of its own, routed as the shell routes input; the table's
// invariants are checked after every event.
#include <cstdio>
#include <random>

#include "rules_fixture.h"

namespace rulestest {
namespace {

// The games the engine's own random play leaves out: each has an acceptance, tap, after-move or
// Deal-button rule of its own.
constexpr int ruleGames[] = {4,  7,  8,  10, 11, 12, 14, 17, 18, 19, 20, 25,
                             28, 30, 31, 32, 34, 36, 37, 38, 40, 42, 43};
constexpr int EventsPerGame = 3000;
constexpr int Fans = 7, Pyramid = 17;

class RulesRandomPlay : public RulesTest, public ::testing::WithParamInterface<int> {
  protected:
    std::mt19937 rng{4711};

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    void randomPoint(int& x, int& y) {
        const int kind = uniform(0, 9);
        if (kind < 5) {
            const int c = uniform(0, table.cardCount - 1);
            const CardRect r = cardRect(c);
            if (table.cards[c].dealt && r.width > 2 && r.height > 2) {
                x = r.x + uniform(1, r.width - 2);
                y = r.y + uniform(1, r.height - 2);
                return;
            }
        }
        if (kind < 8) {
            topPlaceOf(uniform(0, table.pileCount - 1), x, y);
            return;
        }
        x = uniform(0, table.areaW - 1);
        y = uniform(0, table.areaH - 1);
    }

    void release(int x, int y) {
        if (play.panning) {
            const int dx = x - play.panPressX, dy = y - play.panPressY;
            if (dx < 2 && dx > -2 && dy <= 2 && dy >= -2) {
                if (play.dragging) deselect();
                play.panning = false;
            } else {
                panTable(dx, dy);
            }
            return;
        }
        if (play.dragging) drop();
        if (table.rules.autoFinish) autoTurnUp();
    }

    void oneEvent() {
        int x, y;
        randomPoint(x, y);
        const int kind = uniform(0, 99);
        if (kind < 40) {
            tapTable(false, x, y);
            release(x, y);
        } else if (kind < 60) {
            tapTable(false, x, y);
            int ux = x, uy = y;
            if (play.dragging && !play.panning) {
                for (int m = uniform(1, 4); m > 0; --m) {
                    randomPoint(ux, uy);
                    dragTo(ux + uniform(-8, 8), uy + uniform(-8, 8));
                }
            } else if (play.panning) {
                ux = x + uniform(-30, 30);
                uy = y + uniform(-30, 30);
            }
            release(ux, uy);
        } else if (kind < 80) {
            tapTable(false, x, y);
            release(x, y);
            tapTable(true, x, y);
            release(x, y);
        } else if (kind < 88) {
            undo();
        } else if (kind < 92 && table.game == Fans) {
            if (play.dragging) deselect();  // a press on the Deal button drops the selection
            fansDeal();
        } else if (table.stockPile >= 0) {
            topPlaceOf(table.stockPile, x, y);
            tapTable(false, x, y);
            release(x, y);
        }
    }

    // Counts and orders agree with the cards; removed cards lie nowhere; the lifted group is a run's top.
    static void expectConsistent(const std::string& where) {
        int counted[MaxPiles] = {};
        int seen[MaxPiles][MaxCards] = {};
        for (int c = 0; c < table.cardCount; ++c) {
            const Card& card = table.cards[c];
            if (!card.dealt) {
                ASSERT_EQ(card.pile, table.foundation.first) << where << ": card " << c << " lost";
                ASSERT_FALSE(card.moving) << where << ": card " << c;
                continue;
            }
            ASSERT_GE(card.pile, 0) << where << ": card " << c;
            ASSERT_LT(card.pile, table.pileCount) << where << ": card " << c;
            ASSERT_GE(card.order, 0) << where << ": card " << c;
            ASSERT_LT(card.order, MaxCards) << where << ": card " << c;
            ++counted[card.pile];
            ASSERT_EQ(++seen[card.pile][card.order], 1)
                << where << ": pile " << card.pile << " order " << card.order;
            if (!card.moving) {
                EXPECT_EQ(card.style, table.piles[card.pile].style) << where << ": card " << c;
            }
        }
        for (int p = 0; p < table.pileCount; ++p) {
            ASSERT_EQ(table.piles[p].count, counted[p]) << where << ": pile " << p;
            // The pyramid keeps its cards' places when pairs leave it.
            if (table.game == Pyramid && isTableau(p)) continue;
            for (int k = 0; k < counted[p]; ++k)
                ASSERT_EQ(seen[p][k], 1) << where << ": pile " << p << " order " << k;
        }
        if (play.dragging) {
            ASSERT_GE(play.selected, 0) << where;
            const Card& s = table.cards[play.selected];
            int moving = 0;
            for (int c = 0; c < table.cardCount; ++c) {
                if (!table.cards[c].moving) continue;
                ++moving;
                EXPECT_EQ(table.cards[c].pile, s.pile) << where << ": card " << c;
            }
            if (table.game != Pyramid) {
                EXPECT_EQ(moving, table.piles[s.pile].count - s.order) << where;
            }
        } else {
            for (int c = 0; c < table.cardCount; ++c)
                ASSERT_FALSE(table.cards[c].moving)
                    << where << ": card " << c << " moving with nothing lifted";
        }
    }
};

TEST_P(RulesRandomPlay, TheTableStaysConsistent) {
    const int game = GetParam();
    dealGame(game, 900 + game);
    expectConsistent(std::string(gameCatalogue[game].name) + " dealt");
    for (int e = 0; e < EventsPerGame; ++e) {
        oneEvent();
        expectConsistent(std::string(gameCatalogue[game].name) + " event " + std::to_string(e));
        if (HasFatalFailure() || HasFailure()) return;
        ASSERT_EQ(table.game, game);
    }
    int moves = 0;
    for (const std::string& s : recorder.sounds) moves += s == "work.wav" || s == "found.wav";
    std::printf("%s: %d flights, deals and removals, %d deals won, %d played\n", gameCatalogue[game].name,
                moves, gameStats[game].won, gameStats[game].played);
    EXPECT_GT(moves, 20);
}

INSTANTIATE_TEST_SUITE_P(RuleGames, RulesRandomPlay, ::testing::ValuesIn(ruleGames),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "game" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace rulestest
