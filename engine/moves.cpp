// SPDX-License-Identifier: GPL-3.0-or-later
// The move engine: the tap dispatcher, the generic tap, acceptance, moves with their after-move steps.
#include <string>

#include "engine/engine.h"
#include "engine/hooks.h"
#include "engine/render.h"
#include "platform/platform.h"
#include "rules/core/core.h"
#include "rules/rules.h"

EngineHost engineHost{};

namespace {

const GameHooks noHooks{};

void refreshStatus() {
    if (!play.quiet && engineHost.refreshStatus) engineHost.refreshStatus();
}

// (x, y) lies strictly inside the card-sized place at (px, py) of this style and on the card shape.
bool hitsPlace(int style, int px, int py, int x, int y) {
    const CardGeometry& g = table.geometry[style];
    if (!(px < x && x < px + g.width && py < y && y < py + g.height)) return false;
    return onCardShape(style, x - px, y - py);
}

}  // namespace

int pileUnderTap(int x, int y) {
    const int skip = play.dragging && play.selected >= 0 ? table.cards[play.selected].pile : -1;
    // The lowest pile in the z order whose top place holds the point.
    Offset o[MaxPiles];
    topOffsets(o);
    int found = -1;
    for (int p = 0; p < table.pileCount; ++p) {
        if (p == skip || (found >= 0 && !pileBelow(p, found))) continue;
        const Pile& pile = table.piles[p];
        if (hitsPlace(pile.style, pile.x + o[p].dx, pile.y + o[p].dy, x, y)) found = p;
    }
    return found;
}

namespace {

bool onAnyCard(int x, int y) {
    for (int c = 0; c < table.cardCount; ++c) {
        const Card& card = table.cards[c];
        if (card.dealt && hitsPlace(card.style, card.x, card.y, x, y)) return true;
    }
    return false;
}

// The refills and game steps after a move; they record no undo snapshots of their own.
void afterMoveSteps(int target, int source) {
    const bool record = play.recordUndo;
    play.recordUndo = false;
    const GameHooks& hooks = currentHooks();
    if (hooks.afterMove) hooks.afterMove(target, source);
    if (table.afterMoveRule && hooks.pushRule) hooks.pushRule(target, source);
    play.recordUndo = record;
}

}  // namespace

const GameHooks& currentHooks() {
    const int g = table.game;
    if (g < 0 || g >= GameCount || !activeGameProcs) return noHooks;
    return activeGameProcs[g].hooks;
}

void joinPile(int card, int pile) {
    Card& c = table.cards[card];
    Pile& p = table.piles[pile];
    const Offset o = topOffset(pile);
    c.x = p.x + o.dx + (p.count > 0 ? p.upDx : 0);
    c.y = p.y + o.dy + (p.count > 0 ? p.upDy : 0);
    c.order = p.count;
    c.pile = pile;
    c.style = p.style;
    c.dealt = 1;
    ++p.count;
}

void placeOnto(int card, int pile) {
    Card& c = table.cards[card];
    if (c.pile >= 0) --table.piles[c.pile].count;
    joinPile(card, pile);
}

void flyTop(int from, int to) {
    const int c = topCard(from);
    if (c < 0) return;
    // A group flown back stays lifted; the refill must not carry it along.
    if (play.dragging) deselect();
    play.selected = c;
    const CardGeometry& g = table.geometry[table.cards[c].style];
    lift(table.cards[c].x + g.width / 2, table.cards[c].y + g.height / 2);
    flyGroup(to, true);
}

bool redealsRemain() {
    const core::TableView& v = core::viewTable();
    return core::redealsRemain(v.game, v.at);
}

void raisePile(int pile) {
    const int old = table.piles[pile].z;
    for (int p = 0; p < table.pileCount; ++p)
        if (table.piles[p].z > old) --table.piles[p].z;
    table.piles[pile].z = table.pileCount - 1;
}

void tapTable(bool send, int x, int y) {
    // 1.
    play.targetPile = pileUnderTap(x, y);
    // 2. Empty table starts a pan, unless a card lies there after all.
    if (play.targetPile < 0 && (play.panX || play.panY) && !onAnyCard(x, y)) {
        play.panning = true;
        play.panPressX = x;
        play.panPressY = y;
        return;
    }
    // 3. A lifted group goes to the tapped pile, or the selection is dropped.
    if (play.dragging && play.selected >= 0) {
        if (play.targetPile >= 0) {
            play.targetPile = acceptTarget();
            if (play.targetPile >= 0) {
                makeMove(play.targetPile, true);
                if (currentHooks().afterTapMove) currentHooks().afterTapMove();
                if (play.freshDeal) countPlayed();
                checkWin();
                return;
            }
        }
        deselect();
    }
    // 4.
    play.selected = cardAt(x, y);
    if (play.freshDeal) countPlayed();
    int tapped = -1;
    if (send) {
        // 5.
        if (play.selected < 0) return;
        const Card& c = table.cards[play.selected];
        if (!c.faceUp || !isTop(play.selected) || isFoundation(c.pile) || isSideFoundation(c.pile)) return;
    } else {
        // 6.
        if (play.selected < 0) {
            const int p = pileAt(x, y);
            if (p < 0) {
                if (play.highlighted >= 0) setHighlight(false);
                return;
            }
            if (p == table.stockPile && redealsRemain()) {
                // The game's step comes first, so that the redeal's undo snapshot holds what it changed.
                const GameHooks& hooks = currentHooks();
                if (hooks.beforeStockRedeal) hooks.beforeStockRedeal();
                redeal();
                if (hooks.beforeStockRedeal) refreshStatus();
                return;
            }
            if (!table.rules.tapOnEmptyTable) return;
            tapped = p;
        } else {
            tapped = table.cards[play.selected].pile;
        }
        // 7.
        if (tapped >= 0) {
            raisePile(tapped);
            if (!currentHooks().tableauInRows) {
                const CardRect r = redrawPile(tapped, false);
                showRect(r.x, r.y, r.width, r.height, false);
            }
        }
    }
    // 8.
    if (currentHooks().tap)
        currentHooks().tap(send, x, y);
    else
        genericTap(send, x, y);
}

void genericTap(bool send, int x, int y) {
    const int s = play.selected;
    const int pile = s >= 0 ? table.cards[s].pile : -1;
    // 1.
    if (send || (currentHooks().tapSendsColumnTop && s >= 0 && isTableau(pile) && isTop(s))) {
        if (s >= 0) sendToFoundation(x, y);
        return;
    }
    if (s < 0 || pile < 0) return;
    const core::TableView& v = core::viewTable();
    switch (core::tapDoes(v.game, v.at, pile, core::placeOf(v.at, pile, s))) {
        case core::Tap::Deal:
            dealStock(table.rules.stockTapMode);
            play.dragging = false;
            // A stock that turns onto the foundation itself (Golf) may bring the last card home.
            if (table.waste.first >= 0 && isFoundation(table.waste.first)) checkWin();
            break;
        case core::Tap::Lift:
            lift(x, y);
            break;
        case core::Tap::TurnUp:
            turnUp();
            break;
        case core::Tap::Nothing:
            break;
    }
}

namespace {

int movingNow() {
    int n = 0;
    for (int c = 0; c < table.cardCount; ++c) n += table.cards[c].moving ? 1 : 0;
    return n;
}

// The lifted group becomes the one a game's acceptance named; the drag goes on with the group's new
// size over a background without it.
void regroupLifted(const Regroup& r, int before) {
    if (r.bottom >= 0) {
        const Card& lifted = table.cards[play.selected];
        const int x = lifted.x, y = lifted.y, pile = lifted.pile;
        const int from = table.cards[r.bottom].order;
        const Pile& p = table.piles[pile];
        for (int c = 0; c < table.cardCount; ++c) {
            Card& card = table.cards[c];
            if (!card.dealt || card.pile != pile) continue;
            if (card.order >= from) {
                card.moving = 1;
                card.x = x + (card.order - from) * r.step;
                card.y = y;
                card.style = r.style;
            } else {
                card.moving = 0;
                card.x = p.x;
                card.y = p.y;
                card.style = p.style;
            }
        }
        play.selected = r.bottom;
    }
    const int now = movingNow();
    if (now != before && play.dragging) {
        play.movingCount = now;
        const CardRect whole{0, 0, table.areaW, table.areaH};
        if (!dragBackground.empty() && !tableSurface.empty()) {
            clearTable(dragBackground);
            drawTableOn(dragBackground, whole, false, true);
            restoreFromDragBackground(whole);
        }
        buildDragBackground();
        showTable();
    }
    play.movingCount = now;
}

}  // namespace

int acceptTarget() {
    const GameHooks& hooks = currentHooks();
    if (hooks.acceptRegroup) {
        if (play.selected < 0) return -1;
        const int before = play.movingCount;
        Regroup r;
        const int answer = hooks.acceptRegroup(r);
        regroupLifted(r, before);
        return answer;
    }
    if (hooks.accept) return hooks.accept();
    return defaultAccept();
}

bool defaultFoundationTest() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0 || !isFoundation(t) || play.movingCount != 1) return false;
    const core::TableView& v = core::viewTable();
    return core::foundationTakes(v.game, v.at, s, t);
}

bool defaultTableauTest() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0 || !isTableau(t)) return false;
    const core::TableView& v = core::viewTable();
    return core::tableauTakes(v.game, v.at, s, table.cards[s].pile, t);
}

int defaultAccept() {
    const int t = play.targetPile, s = play.selected;
    if (t < 0 || s < 0) return -1;
    const core::TableView& v = core::viewTable();
    return core::accepts(v.game, v.at, s, table.cards[s].pile, play.movingCount, t) ? t : -1;
}

bool sendToFoundation(int x, int y) {
    bool moved = false;
    const int s = play.selected;
    for (int f = table.foundation.first; s >= 0 && f >= 0 && f <= table.foundation.last; ++f) {
        play.targetPile = f;
        play.movingCount = 1;
        const int answer = acceptTarget();
        table.cards[s].moving = 0;
        if (answer >= 0) {
            play.selected = s;
            lift(x, y);
            makeMove(answer, true);
            moved = true;
            break;
        }
    }
    checkWin();
    return moved;
}

void makeMove(int target, bool record) {
    const int source = play.selected >= 0 ? table.cards[play.selected].pile : -1;
    play.recordUndo = record;
    flyGroup(target, target >= 0);
    afterMoveSteps(target, source);
    refreshStatus();
    if (target >= 0) pushSnapshot();
}

void turnUp() {
    const int s = play.selected;
    if (s < 0 || !isTop(s)) return;
    playSound("open.wav");
    table.cards[s].faceUp = 1;
    drawCardOnTable(table.cards[s]);
    showTable();
    play.dragging = false;
}

bool dealStock(int mode) {
    const ClassRange range = table.rules.dealTarget == 1 ? table.tableau : table.waste;
    const int stock = table.stockPile;
    // 1.
    const core::TableView& v = core::viewTable();
    std::uint8_t to[MaxCards];
    const int n = core::stockDeal(v.game, v.at, mode, to);
    if (n < 0) return false;
    int cards[MaxCards];
    for (int i = 0; i < n; ++i) cards[i] = v.at.pile(stock)[v.at.count(stock) - 1 - i] & core::CardBits;
    bool grown[MaxPiles] = {};
    CardRect changed{0, 0, 0, 0};
    CardRect stockArea = stock >= 0 ? pileRect(stock) : CardRect{0, 0, 0, 0};
    for (int c = 0; stock >= 0 && c < table.cardCount; ++c)
        if (table.cards[c].dealt && table.cards[c].pile == stock) stockArea = unite(stockArea, cardRect(c));
    // 2, 3. The stock's cards from the top, each where the core sends it.
    for (int i = 0; i < n; ++i) {
        const int card = cards[i];
        changed = unite(changed, cardRect(card));
        placeOnto(card, to[i]);
        grown[to[i]] = true;
        table.cards[card].faceUp = 1;
        drawCardOnTable(table.cards[card]);
        changed = unite(changed, cardRect(card));
    }
    const bool dealt = n > 0;
    // 4.
    if (stock >= 0) {
        if (table.piles[stock].fan == 5) {
            clearTableRect(stockArea.x, stockArea.y, stockArea.x + stockArea.width - 1,
                           stockArea.y + stockArea.height - 1);
            changed = unite(changed, stockArea);
        }
        changed = unite(changed, redrawPile(stock, false));
    }
    if (changed.width > 0) showRect(changed.x, changed.y, changed.width, changed.height, true);
    // A deal onto the tableau grows its columns as a move does, so a column that now runs over the
    // pile beyond it pushes that pile away at once rather than at the next move.
    if (table.rules.dealTarget == 1 && table.afterMoveRule && currentHooks().pushRule)
        for (int p = range.first; range.first >= 0 && p <= range.last; ++p)
            if (grown[p]) currentHooks().pushRule(p, stock);
    refreshStatus();
    pushSnapshot();
    playSound("work.wav");
    return dealt;
}

void redeal() {
    const int stock = table.stockPile;
    if (stock < 0) return;
    if (currentHooks().gatherForRedeal) currentHooks().gatherForRedeal();
    const ClassRange range = table.rules.dealTarget == 1 ? table.tableau : table.waste;
    sortCards(true);
    SortEntry list[MaxCards];
    int n = 0;
    for (int i = 0; i < table.cardCount; ++i) {
        const Card& c = table.cards[table.cardList[i].index];
        if (c.dealt && c.pile >= 0 && range.has(c.pile)) list[n++] = table.cardList[i];
    }
    Pile& sp = table.piles[stock];
    for (int i = 0; i < n; ++i) {
        Card& c = table.cards[list[i].index];
        --table.piles[c.pile].count;
        c.faceUp = 0;
        c.order = sp.count;
        const int s = staircaseStep(c.order);
        c.x = sp.x + s;
        c.y = sp.y - s;
        c.pile = stock;
        c.style = sp.style;
        ++sp.count;
    }
    playSound("return.wav");
    // The redeal is counted before its snapshot, so that undoing a later move keeps it spent.
    ++table.redealsUsed;
    redrawTable();
    pushSnapshot();
    refreshStatus();
}

bool validRunAbove(int suitRule, int rankRule) {
    return validRunFrom(play.selected, suitRule, rankRule);
}

bool validRunFrom(int s, int suitRule, int rankRule) {
    if (s < 0) return false;
    const int pile = table.cards[s].pile;
    if (pile < 0 || table.piles[pile].count <= 1) return true;
    const core::TableView& v = core::viewTable();
    for (int k = 0; k < v.at.count(pile); ++k)
        if ((v.at.pile(pile)[k] & core::CardBits) == s) return core::runFrom(v.game, v.at, pile, k, suitRule, rankRule);
    return false;
}

void setHighlight(bool on) {
    if (on) {
        const int s = play.selected;
        if (s < 0) return;
        CardRect r = cardRect(s);
        drawInverted(s);
        if (currentHooks().highlightsRun && !isTop(s)) {
            int run[MaxCards];
            int n = 0;
            for (int c = 0; c < table.cardCount; ++c) {
                const Card& card = table.cards[c];
                if (card.dealt && card.pile == table.cards[s].pile && card.order > table.cards[s].order)
                    run[n++] = c;
            }
            inOrder(run, n);
            for (int i = 0; i < n; ++i) {
                drawInverted(run[i]);
                r = unite(r, cardRect(run[i]));
            }
        }
        showRect(r.x, r.y, r.width, r.height, true);
        play.highlighted = s;
    } else {
        redrawTable();
        play.highlighted = -1;
    }
}

void removeCard(int card) {
    Card& c = table.cards[card];
    if (c.pile >= 0 && (isWaste(c.pile) || isTableau(c.pile))) --table.piles[c.pile].count;
    c.pile = table.foundation.first;
    c.dealt = 0;
    c.moving = 0;
}

void removePairStep(bool complete) {
    const int s = play.selected;
    const int h = play.highlighted;
    if (h < 0) {
        setHighlight(true);
        if (complete && s >= 0) {
            play.highlighted = -1;  // a card removed alone fades by itself
            buildPairBackground();
            fadeOutPair();
            removeCard(s);
            playSound("found.wav");
            play.selected = -1;
            redrawTable();
            pushSnapshot();
        }
    } else if (s == h) {
        setHighlight(false);
    } else if (complete) {
        buildPairBackground();
        fadeOutPair();
        if (s >= 0) removeCard(s);
        removeCard(h);
        playSound("found.wav");
        play.selected = -1;
        play.highlighted = -1;
        redrawTable();
        pushSnapshot();
    } else {
        setHighlight(false);
        setHighlight(true);
    }
    checkWin();
}

void redealTableau(int perPile, bool shuffle) {
    // 1.
    shuffleFlourish();
    // 2.
    const ClassRange t = table.tableau;
    if (t.first < 0 || perPile <= 0) return;
    int cards[MaxCards];
    int keys[MaxCards];
    int m = 0;
    if (shuffle) {
        for (int c = 0; c < table.cardCount; ++c)
            if (table.cards[c].dealt && t.has(table.cards[c].pile)) cards[m++] = c;
        for (int j = 0; j < m; ++j) keys[j] = j;
        for (int j = 0; j < m; ++j) {
            int k = (m * nextRandom()) / 32767;
            if (k >= m) k = m - 1;
            const int swap = keys[j];
            keys[j] = keys[k];
            keys[k] = swap;
        }
    } else {
        sortCards(false);
        for (int p = t.first; p <= t.last; ++p)
            for (int i = 0; i < table.cardCount; ++i) {
                const int c = table.cardList[i].index;
                if (table.cards[c].dealt && table.cards[c].pile == p) {
                    cards[m] = c;
                    keys[m] = m;
                    ++m;
                }
            }
    }
    // 3. Deal by ascending key.
    int byKey[MaxCards];
    for (int j = 0; j < m; ++j) byKey[keys[j]] = cards[j];
    for (int p = t.first; p <= t.last; ++p) table.piles[p].count = 0;
    int pile = t.first;
    for (int k = 0; k < m; ++k) {
        if (table.piles[pile].count >= perPile && pile < t.last) ++pile;
        Card& c = table.cards[byKey[k]];
        Pile& p = table.piles[pile];
        const int e = p.count;
        c.faceUp = 1;
        c.order = e;
        c.pile = pile;
        c.style = p.style;
        c.x = p.x + e * p.upDx;
        c.y = p.y + e * p.upDy;
        ++p.count;
    }
    // 4.
    redrawTable();
    play.selected = -1;
    play.dragging = false;
    pushSnapshot();
}

void playSound(const char* name) {
    if (play.quiet) return;
    if (engineHost.soundOn && !engineHost.soundOn()) return;
    static std::string path;  // keeps its room from sound to sound
    path.assign(engineHost.wavFolder ? engineHost.wavFolder()
                                     : platform::programFolder().append("wav/").c_str());
    path += name;
    platform::playSound(path);
}
