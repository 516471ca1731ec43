// The state dump of the tarvik host (design's member list) and the loading of a dumped position.
#include "shell/state_dump.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/engine.h"
#include "engine/hooks.h"
#include "engine/play_state.h"
#include "engine/stats.h"
#include "engine/table.h"
#include "graphics/surface.h"
#include "rules/rules.h"
#include "shell/popup_menu.h"
#include "shell/program.h"
#include "shell/settings.h"

using Json = nlohmann::ordered_json;

namespace {

// Each record field once, for writing and for reading back.
template <typename F>
void cardFields(Card& c, F&& f) {
    f("suit", c.suit);
    f("rank", c.rank);
    f("faceUp", c.faceUp);
    f("x", c.x);
    f("y", c.y);
    f("order", c.order);
    f("dealt", c.dealt);
    f("pile", c.pile);
    f("moving", c.moving);
    f("style", c.style);
}

template <typename F>
void pileFields(Pile& p, F&& f) {
    f("x", p.x);
    f("y", p.y);
    f("z", p.z);
    f("marker", p.marker);
    f("count", p.count);
    f("fan", p.fan);
    f("style", p.style);
    f("upDx", p.upDx);
    f("upDy", p.upDy);
    f("downDx", p.downDx);
    f("downDy", p.downDy);
    f("rankRule", p.rankRule);
    f("suitRule", p.suitRule);
    f("baseRank", p.baseRank);
    f("emblemColour", p.emblemColour);
    f("homeX", p.homeX);
    f("homeY", p.homeY);
}

template <typename F>
void ruleFields(Rules& r, F&& f) {
    f("gameCounter", r.gameCounter);
    f("autoFinish", r.autoFinish);
    f("tableauRankRule", r.tableauRankRule);
    f("tableauSuitRule", r.tableauSuitRule);
    f("foundationRankRule", r.foundationRankRule);
    f("foundationSuitRule", r.foundationSuitRule);
    f("emptyTableauRule", r.emptyTableauRule);
    f("emptyTableauRank", r.emptyTableauRank);
    f("dealTarget", r.dealTarget);
    f("pickupRule", r.pickupRule);
    f("stockTapMode", r.stockTapMode);
    f("wrapStopsAtBase", r.wrapStopsAtBase);
    f("tableauSourceRule", r.tableauSourceRule);
    f("emptyReserveTakesAny", r.emptyReserveTakesAny);
    f("tapOnEmptyTable", r.tapOnEmptyTable);
    f("gameByte", r.gameByte);
    f("foundationCardsMovable", r.foundationCardsMovable);
}

template <typename F>
void counterFields(Table& t, F&& f) {
    f("cardCount", t.cardCount);
    f("pileCount", t.pileCount);
    f("deckCount", t.deckCount);
    f("stockPile", t.stockPile);
    f("downFan", t.downFan);
    f("dealBatch", t.dealBatch);
    f("redealLimit", t.redealLimit);
    f("redealsUsed", t.redealsUsed);
    f("foundationBase", t.foundationBase);
    f("dealButtonUses", t.dealButtonUses);
    f("dealButtonLimit", t.dealButtonLimit);
}

template <typename F>
void classFields(Table& t, F&& f) {
    f("foundation", t.foundation);
    f("waste", t.waste);
    f("tableau", t.tableau);
    f("reserve", t.reserve);
    f("sideFoundation", t.sideFoundation);
}

template <typename F>
void playFields(PlayState& p, F&& f) {
    f("selected", p.selected);
    f("targetPile", p.targetPile);
    f("movingCount", p.movingCount);
    f("dragging", p.dragging);
    f("highlighted", p.highlighted);
    f("freshDeal", p.freshDeal);
    f("panX", p.panX);
    f("panY", p.panY);
}

struct Writer {
    Json& out;
    template <typename T>
    void operator()(const char* name, const T& v) {
        if constexpr (std::is_same_v<T, ClassRange>)
            out[name] = Json::array({v.first, v.last});
        else if constexpr (std::is_same_v<T, byte>)
            out[name] = static_cast<int>(v);
        else
            out[name] = v;
    }
};

// Reading back: every member must be there, of the right kind; bytes take numbers or booleans.
struct Reader {
    const Json& in;
    std::string& error;
    bool ok = true;
    template <typename T>
    void operator()(const char* name, T& v) {
        if (!ok) return;
        auto it = in.find(name);
        if (it == in.end()) return fail(std::string("missing member '") + name + "'");
        if constexpr (std::is_same_v<T, ClassRange>) {
            if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() ||
                !(*it)[1].is_number_integer())
                return fail(std::string("'") + name + "' must be [first, last]");
            v.first = (*it)[0].get<int>();
            v.last = (*it)[1].get<int>();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean())
                v = it->get<bool>();
            else if (it->is_number_integer())
                v = it->get<int>() != 0;
            else
                fail(std::string("'") + name + "' must be true or false");
        } else {
            if (it->is_boolean())
                v = static_cast<T>(it->get<bool>() ? 1 : 0);
            else if (it->is_number_integer())
                v = static_cast<T>(it->get<long long>());
            else
                fail(std::string("'") + name + "' must be a whole number");
        }
    }
    void fail(const std::string& message) {
        ok = false;
        error = message;
    }
};

Json dump() {
    Json j;
    Writer w{j};
    w("game", table.game);
    w("seed", table.seed);
    counterFields(table, w);
    classFields(table, w);
    Json rules;
    Writer rw{rules};
    ruleFields(table.rules, rw);
    j["rules"] = rules;
    Json cards = Json::array();
    for (int i = 0; i < table.cardCount && i < MaxCards; ++i) {
        Json c;
        Writer cw{c};
        cardFields(table.cards[i], cw);
        cards.push_back(c);
    }
    j["cards"] = cards;
    Json piles = Json::array();
    for (int i = 0; i < table.pileCount && i < MaxPiles; ++i) {
        Json p;
        Writer pw{p};
        pileFields(table.piles[i], pw);
        piles.push_back(p);
    }
    j["piles"] = piles;
    playFields(play, w);
    j["panTotal"] = Json::array({play.panTotalX, play.panTotalY});
    j["undoCount"] = history.undoCount;
    j["viewMode"] = static_cast<int>(viewMode);
    j["playArea"] = Json::array({playArea.x, playArea.y, playArea.width, playArea.height});
    j["statusText"] = std::string(table.statusText, strnlen(table.statusText, StatusTextSize));
    Json recent = Json::array();
    for (int i = 0; i < recentGames.count && i < RecentGameCount; ++i) recent.push_back(recentGames.games[i]);
    j["settings"] = {{"backIndex", settings.backIndex},
                     {"backgroundIndex", settings.backgroundIndex},
                     {"deckName", std::string(settings.deckName)},
                     {"sound", isChecked(MenuSoundCommand)},
                     {"autoplay", isChecked(MenuAutoplayCommand)},
                     {"recentGames", recent}};
    Json stats = Json::array();
    for (const GameStats& s : gameStats) stats.push_back(Json::array({s.played, s.won}));
    j["stats"] = stats;
    return j;
}

// The position read by readPosition, kept until the first deal is done.
bool positionRead = false;
Table positionTable;
PlayState positionPlay;

}  // namespace

std::string stateDumpText() {
    return dump().dump(2) + "\n";
}

bool writeStateDump(const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << stateDumpText();
    out.flush();
    return static_cast<bool>(out);
}

bool readPosition(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Start from the table as it is so that members not in a dump (the geometry, sizes) stay.
    static Table t;
    t = table;
    PlayState p = play;
    Reader r{j, error};
    r("game", t.game);
    r("seed", t.seed);
    counterFields(t, r);
    classFields(t, r);
    if (r.ok && !j.contains("rules")) r.fail("missing member 'rules'");
    if (r.ok) {
        Reader rr{j["rules"], error};
        ruleFields(t.rules, rr);
        r.ok = rr.ok;
    }
    if (r.ok && (t.game < 0 || t.game >= GameCount)) r.fail("'game' must be 0..44");
    if (r.ok && (t.cardCount < 0 || t.cardCount > MaxCards)) r.fail("'cardCount' must be 0..104");
    if (r.ok && (t.pileCount < 0 || t.pileCount > MaxPiles)) r.fail("'pileCount' must be 0..52");
    for (const char* list : {"cards", "piles"}) {
        if (!r.ok) break;
        int want = std::strcmp(list, "cards") == 0 ? t.cardCount : t.pileCount;
        if (!j.contains(list) || !j[list].is_array() || static_cast<int>(j[list].size()) != want)
            r.fail(std::string("'") + list + "' must list " + std::to_string(want) + " records");
    }
    for (int i = 0; r.ok && i < t.cardCount; ++i) {
        Reader cr{j["cards"][static_cast<std::size_t>(i)], error};
        cardFields(t.cards[i], cr);
        if (!cr.ok)
            r.fail("card " + std::to_string(i) + ": " + error);
        else if (t.cards[i].pile < -1 || t.cards[i].pile >= t.pileCount)
            r.fail("card " + std::to_string(i) + ": no such pile");
    }
    for (int i = 0; r.ok && i < t.pileCount; ++i) {
        Reader pr{j["piles"][static_cast<std::size_t>(i)], error};
        pileFields(t.piles[i], pr);
        if (!pr.ok)
            r.fail("pile " + std::to_string(i) + ": " + error);
        else if (t.piles[i].count < 0 || t.piles[i].count > MaxCards)
            r.fail("pile " + std::to_string(i) + ": bad count");
    }
    if (r.ok) playFields(p, r);
    if (r.ok && j.contains("panTotal")) {
        const Json& pt = j["panTotal"];
        if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number_integer() || !pt[1].is_number_integer())
            r.fail("'panTotal' must be [x, y]");
        else
            p.panTotalX = pt[0].get<int>(), p.panTotalY = pt[1].get<int>();
    }
    if (r.ok && (p.selected < -1 || p.selected >= t.cardCount || p.highlighted < -1 ||
                 p.highlighted >= t.cardCount || p.targetPile < -1 || p.targetPile >= t.pileCount))
        r.fail("'selected', 'highlighted' or 'targetPile' names no card or pile");
    if (r.ok && j.contains("statusText") && j["statusText"].is_string()) {
        std::string s = j["statusText"].get<std::string>();
        std::memset(t.statusText, 0, sizeof t.statusText);
        std::memcpy(t.statusText, s.data(), std::min<std::size_t>(s.size(), StatusTextSize - 1));
    }
    if (!r.ok) return false;
    positionTable = t;
    positionPlay = p;
    positionRead = true;
    return true;
}

void applyPosition() {
    if (!positionRead) return;
    positionRead = false;
    // Another game is laid out first, so that what its layout sets beside the table (the Deal
    // button, the pan axes) is its own; the dump then gives every card and pile.
    if (positionTable.game != table.game) {
        table.game = positionTable.game;
        layOut(true, false);
    }
    Table dumped = positionTable;
    // The dump was read before the deck was loaded: the loaded deck's geometry and card size stay,
    // and so does what the layout set that a dump does not carry (the pile-pushing rule).
    for (int g = 0; g < GeometryCount; ++g) dumped.geometry[g] = table.geometry[g];
    dumped.cardW = table.cardW;
    dumped.cardH = table.cardH;
    dumped.afterMoveRule = table.afterMoveRule;
    table = dumped;
    play = positionPlay;
    startHistory();
    redrawTable();
    if (engineHost.refreshStatus) engineHost.refreshStatus();
}
