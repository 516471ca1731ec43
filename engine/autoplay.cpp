// Automatic moves: the turn-up pass after a release and the play-out of a solved deal.
#include "engine/engine.h"
#include "engine/hooks.h"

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
    if (table.stockPile >= 0 && table.piles[table.stockPile].count > 0) return false;
    for (int p = table.waste.first; p >= 0 && p <= table.waste.last; ++p)
        if (table.piles[p].count > 0) return false;
    for (int p = table.reserve.first; p >= 0 && p <= table.reserve.last; ++p)
        if (table.piles[p].count > 0) return false;
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (card.dealt && card.pile >= 0 && isTableau(card.pile) && !card.faceUp) return false;
    }
    const int saved = play.selected;
    bool solved = true;
    for (int c = 0; c < table.cardCount && solved; ++c) {
        const Card& card = table.cards[c];
        if (!card.dealt || card.pile < 0 || !isTableau(card.pile) || card.order != 0) continue;
        play.selected = c;
        solved = validRunAbove(table.rules.tableauSuitRule, table.rules.tableauRankRule);
    }
    play.selected = saved;
    return solved;
}

void playOut() {
    if (!autoplayActive() || !isSolved()) return;
    if (play.dragging) deselect();
    const int saved = play.selected;
    const bool record = play.recordUndo;
    for (bool moved = true; moved;) {
        moved = false;
        for (int c = 0; c < table.cardCount && !moved; ++c) {
            const Card& card = table.cards[c];
            if (!card.dealt || !card.faceUp || card.pile < 0 || !isTableau(card.pile) || !isTop(c)) continue;
            for (int f = table.foundation.first; f >= 0 && f <= table.foundation.last; ++f) {
                play.selected = c;
                play.targetPile = f;
                play.movingCount = 1;
                const int answer = acceptTarget();
                table.cards[c].moving = 0;
                if (answer < 0) continue;
                const CardGeometry& g = table.geometry[table.piles[card.pile].style];
                lift(card.x + g.width / 2, card.y + g.height / 2);
                makeMove(answer, false);
                moved = true;
                break;
            }
        }
    }
    play.selected = saved;
    play.recordUndo = record;
}
