// SPDX-License-Identifier: GPL-3.0-or-later
// End of game: the winning conditions, the win itself, the statistics and the choice of another game.
#include <cstdint>
#include <limits>

#include "engine/engine.h"
#include "engine/hooks.h"
#include "platform/platform.h"
#include "rules/core/core.h"
#include "rules/rules.h"

GameStats gameStats[GameCount];
RecentGames recentGames;

namespace {

// A count that has reached the largest the file can hold stays there rather than turn negative.
void countUp(std::int32_t& count) {
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

}  // namespace

bool isWon() {
    playOut();
    const GameHooks& hooks = currentHooks();
    if (hooks.isWon) return hooks.isWon();
    const core::TableView& v = core::viewTable();
    return core::allHome(v.game, v.at);
}

void declareWin() {
    // A win the demo made counts for nobody.
    if (!engineHost.winNotPlayers || !engineHost.winNotPlayers()) {
        if (table.game >= 0 && table.game < GameCount) countUp(gameStats[table.game].won);
        if (engineHost.dealWon) engineHost.dealWon();
    }
    playSound("win.wav");
    platform::programMessage("Congratulations!", 0, 48);
    newDeal(false, false);
}

void pressDealButton() {
    const GameHooks& hooks = currentHooks();
    if (!hooks.dealButton || hooks.dealButton()) return;
    if (play.quiet) {
        play.quietOver = true;
        return;
    }
    platform::programMessage("Game over!", 0, 48);
    layOut(true, false);
    newDeal(false, false);
}

void checkWin() {
    if (play.quiet) {
        if (isWon()) play.quietWon = true;
        return;
    }
    if (isWon()) declareWin();
}

void countPlayed() {
    if (play.quiet) return;
    play.freshDeal = false;
    if (table.game >= 0 && table.game < GameCount) countUp(gameStats[table.game].played);
    if (engineHost.dealPlayed) engineHost.dealPlayed();
}

void noteRecentGame(int game) {
    RecentGames& r = recentGames;
    if (r.count < 0 || r.count > RecentGameCount) r.count = 0;
    int at = -1;
    for (int i = 0; i < r.count; ++i)
        if (r.games[i] == game) at = i;
    if (at < 0) {
        if (r.count < RecentGameCount) ++r.count;
        at = r.count - 1;
    }
    for (int i = at; i > 0; --i) r.games[i] = r.games[i - 1];
    r.games[0] = game;
}

bool chooseGame() {
    const int chosen = engineHost.gameDialog ? engineHost.gameDialog() : -1;
    if (chosen < 0 || chosen >= GameCount) return false;
    table.game = chosen;
    layOut(true, false);
    newDeal(false, false);
    noteRecentGame(chosen);
    return true;
}
