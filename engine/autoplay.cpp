// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic moves: the turn-up pass after a release and the play-out of a solved deal.
#include "engine/engine.h"
#include "engine/hooks.h"
#include "rules/core/core.h"

namespace {

// One move of the play-out: the card that goes (with the cards above it) and the foundation it goes to.
struct HomeMove {
    int card = -1;
    int foundation = -1;
};

// The first foundation that takes the cards of c's pile from c up (a group of n), asked as a lift would
// ask it; -1 for none. A lifted selection's marks are set aside meanwhile, so that the answer is the same
// with or without one, and the table is left as it was.
int foundationFor(int c, int n) {
    byte marks[MaxCards];
    for (int k = 0; k < table.cardCount; ++k) marks[k] = table.cards[k].moving;
    const int selected = play.selected, target = play.targetPile, moving = play.movingCount;
    int answer = -1;
    for (int f = table.foundation.first; f >= 0 && f <= table.foundation.last && answer < 0; ++f) {
        for (int k = 0; k < table.cardCount; ++k) {
            const Card& card = table.cards[k];
            table.cards[k].moving =
                n > 1 && card.dealt && card.pile == table.cards[c].pile && card.order >= table.cards[c].order;
        }
        play.selected = c;
        play.targetPile = f;
        play.movingCount = n;
        answer = acceptTarget();
        table.cards[c].moving = 0;
    }
    for (int k = 0; k < table.cardCount; ++k) table.cards[k].moving = marks[k];
    play.selected = selected;
    play.targetPile = target;
    play.movingCount = moving;
    return answer;
}

// The next move a player would make: a whole run of thirteen first, where groups may be lifted and a
// foundation takes them whole (Spider, Rouge et Noir), then the lowest card index that fits alone.
HomeMove nextHomeMove() {
    for (int pass = 0; pass < 2; ++pass) {
        const bool runs = pass == 0;
        if (runs && table.rules.pickupRule == 0) continue;
        for (int c = 0; c < table.cardCount; ++c) {
            const Card& card = table.cards[c];
            if (!card.dealt || !card.faceUp || card.pile < 0 || !isTableau(card.pile)) continue;
            const int above = table.piles[card.pile].count - card.order;
            if (runs ? above != 13 : !isTop(c)) continue;
            const int f = foundationFor(c, runs ? 13 : 1);
            if (f >= 0) return {c, f};
        }
    }
    return {};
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
    bool turned = false;
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (card.dealt && !card.faceUp && card.pile >= 0 && card.pile != table.stockPile && isTop(c)) {
            play.selected = c;
            turnUp();
            turned = true;
        }
    }
    if (turned && lifted) {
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
    HomeMove move = nextHomeMove();
    if (move.card < 0) return;
    if (play.dragging) deselect();
    const int saved = play.selected;
    const bool record = play.recordUndo;
    for (; move.card >= 0; move = nextHomeMove()) {
        const Card& card = table.cards[move.card];
        const CardGeometry& g = table.geometry[table.piles[card.pile].style];
        play.selected = move.card;
        lift(card.x + g.width / 2, card.y + g.height / 2);
        makeMove(move.foundation, false);
    }
    play.selected = saved;
    play.recordUndo = record;
}
