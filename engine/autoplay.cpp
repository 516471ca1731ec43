// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic moves: the turn-up pass after a release and the play-out of a solved deal.
#include "engine/engine.h"
#include "engine/hooks.h"
#include "rules/core/core.h"

namespace {

// Pile f's answer to the cards of c's pile from c up (a group of n), asked as a lift would ask it:
// the pile they go to, or -1. A lifted selection's marks are set aside meanwhile, so that the answer
// is the same with or without one, and the table is left as it was.
int foundationFor(int c, int n, int f) {
    byte marks[MaxCards];
    for (int k = 0; k < table.cardCount; ++k) marks[k] = table.cards[k].moving;
    const int selected = play.selected, target = play.targetPile, moving = play.movingCount;
    for (int k = 0; k < table.cardCount; ++k) {
        const Card& card = table.cards[k];
        table.cards[k].moving =
            n > 1 && card.dealt && card.pile == table.cards[c].pile && card.order >= table.cards[c].order;
    }
    play.selected = c;
    play.targetPile = f;
    play.movingCount = n;
    const int answer = acceptTarget();
    table.cards[c].moving = 0;
    for (int k = 0; k < table.cardCount; ++k) table.cards[k].moving = marks[k];
    play.selected = selected;
    play.targetPile = target;
    play.movingCount = moving;
    return answer;
}

// The core's next play-out move, each group offered by the game's acceptance.
core::HomeMove nextHomeMove() {
    // A copy: the acceptance reads the table afresh.
    core::TableView view;
    core::readTable(view);
    return core::nextHome(view.game, view.at, foundationFor);
}

}  // namespace

bool autoplayActive() {
    const bool checked = engineHost.autoplayOn ? engineHost.autoplayOn() : true;
    return checked && table.rules.autoFinish;
}

void autoTurnUp() {
    if (!autoplayActive()) return;
    // A lifted group (the tap-tap selection) survives the pass.
    const bool lifted = play.dragging;
    const int selected = play.selected;
    const core::TableView& v = core::viewTable();
    int tops[MaxPiles];
    const int n = core::faceDownTops(v.game, v.at, tops);
    for (int i = 0; i < n; ++i) {
        play.selected = tops[i];
        turnUp();
    }
    if (n > 0 && lifted) {
        play.selected = selected;
        play.dragging = true;
        buildDragBackground();
    }
}

bool isSolved() {
    const core::TableView& v = core::viewTable();
    return core::solved(v.game, v.at);
}

void playOut() {
    if (!autoplayActive() || !isSolved()) return;
    // A tap-tap selection is dropped only for a play-out that moves something.
    core::HomeMove move = nextHomeMove();
    if (move.card < 0) return;
    if (play.dragging) deselect();
    const int saved = play.selected;
    const bool record = play.recordUndo;
    for (; move.card >= 0; move = nextHomeMove()) {
        const Card& card = table.cards[move.card];
        const CardGeometry& g = table.geometry[table.piles[card.pile].style];
        play.selected = move.card;
        lift(card.x + g.width / 2, card.y + g.height / 2);
        makeMove(move.to, false);
    }
    play.selected = saved;
    play.recordUndo = record;
}
