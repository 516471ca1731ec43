// Random stylus play routed as the shell routes it: taps, drags, double taps, pans, undos and stock
// taps on likely places. Shared by the random-play tests of the engine and of the games' own rules.
#pragma once

#include <cstdlib>
#include <random>

#include "engine/engine.h"
#include "engine/play_state.h"
#include "engine/table.h"

namespace enginetest {

// Events per game: `fallback`, or TARVIK_RANDOM_EVENTS when set (the long sanitizer run,
// scripts/random_play_asan.sh).
inline int randomEventCount(int fallback) {
    const char* v = std::getenv("TARVIK_RANDOM_EVENTS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

struct RandomPlayer {
    std::mt19937 rng;
    void (*topPlace)(int pile, int& x, int& y);  // the middle of a pile's top place
    bool turnUpOnlyWithAutoFinish = false;       // the turn-up pass only where the game asks for it
    int undoBelow = 90;                          // event kinds 80 .. undoBelow - 1 undo
    // Event kinds undoBelow .. undoBelow + 3: the game's own action when it has one (true), else a
    // stock tap as for every other kind up to 99.
    bool (*ownAction)() = nullptr;

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // A point on a random dealt card, on a random pile's top place, or anywhere on the table.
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
            topPlace(uniform(0, table.pileCount - 1), x, y);
            return;
        }
        x = uniform(0, table.areaW - 1);
        y = uniform(0, table.areaH - 1);
    }

    // Stylus up as the shell handles it: a pan or its tap, else a drop; then the turn-up pass.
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
        if (!turnUpOnlyWithAutoFinish || table.rules.autoFinish) autoTurnUp();
    }

    void oneEvent() {
        int x, y;
        randomPoint(x, y);
        const int kind = uniform(0, 99);
        if (kind < 40) {  // tap
            tapTable(false, x, y);
            release(x, y);
        } else if (kind < 60) {  // drag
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
        } else if (kind < 80) {  // double tap
            tapTable(false, x, y);
            release(x, y);
            tapTable(true, x, y);
            release(x, y);
        } else if (kind < undoBelow) {
            undo();
        } else if (kind < undoBelow + 4 && ownAction && ownAction()) {
        } else if (table.stockPile >= 0) {
            topPlace(table.stockPile, x, y);
            tapTable(false, x, y);
            release(x, y);
        }
    }
};

}  // namespace enginetest
