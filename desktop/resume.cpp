// The game kept at exit: the position and every position of its undo history as state dumps, so that
// the next start reads them through the same checks as any dump and nothing unchecked reaches the table.
#include "desktop/resume.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "desktop/window_key.h"
#include "engine/engine.h"
#include "engine/play_state.h"
#include "engine/table.h"
#include "graphics/surface.h"
#include "platform/core.h"
#include "platform/platform.h"
#include "platform/setting_number.h"
#include "shell/position.h"
#include "shell/state_dump.h"

namespace desktop {

namespace {

using Json = nlohmann::json;

// Changed whenever what a kept game holds changes; a kept game of another version is dropped.
constexpr int KeptGameVersion = 1;

bool hostAllows = false;

bool registryAllows() {
    platform::RegistryKey key;
    return !key.openRead(DesktopKey) || platform::readSettingSwitch(key, "Resume", true);
}

void note(const std::string& line) {
    platform::detail::logLine(line);
}

// The history's position i as a state dump, with nothing lifted.
Json snapshotDump(int i) {
    const UndoSnapshot& s = historySnapshot(i);
    static Card cards[MaxCards];
    std::memcpy(cards, s.cards, sizeof(Card) * table.cardCount);
    for (int c = 0; c < table.cardCount; ++c) cards[c].moving = 0;
    PlayState still = play;
    still.selected = still.highlighted = still.targetPile = -1;
    still.movingCount = 0;
    still.dragging = false;
    return Json::parse(
        stateDumpText({cards, s.piles, s.redealsUsed, s.dealButtonUses, s.gameByte, s.gameCounter, &still}));
}

bool writeAtomically(const std::string& file, const std::string& text) {
    const std::string temp = file + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) return false;
    }
    return std::rename(temp.c_str(), file.c_str()) == 0;
}

// Every position of the kept history read and checked; false with the reason.
struct KeptHistory {
    int undoCount = 0, redoCount = 0;
    UndoSnapshot snapshots[UndoCapacity];
};
KeptHistory kept;

bool readHistory(const Json& j, std::string& why) {
    if (!j.contains("undoCount") || !j["undoCount"].is_number_integer() || !j.contains("redoCount") ||
        !j["redoCount"].is_number_integer() || !j.contains("history") || !j["history"].is_array()) {
        why = "no history";
        return false;
    }
    kept.undoCount = j["undoCount"].get<int>();
    kept.redoCount = j["redoCount"].get<int>();
    const Json& h = j["history"];
    if (kept.undoCount < 1 || kept.redoCount < 0 || kept.undoCount + kept.redoCount > UndoCapacity ||
        static_cast<int>(h.size()) != kept.undoCount + kept.redoCount) {
        why = "a history of the wrong length";
        return false;
    }
    Position base;
    base.table = table;
    base.play = play;
    static Position read;
    for (std::size_t i = 0; i < h.size(); ++i) {
        std::string error;
        if (!parsePosition(h[i].dump(), base, read, error, layoutShape)) {
            why = "history position " + std::to_string(i) + ": " + error;
            return false;
        }
        if (read.table.game != table.game || read.table.cardCount != table.cardCount ||
            read.table.pileCount != table.pileCount) {
            why = "history position " + std::to_string(i) + " is of another deal";
            return false;
        }
        UndoSnapshot& s = kept.snapshots[i];
        std::memcpy(s.cards, read.table.cards, sizeof s.cards);
        std::memcpy(s.piles, read.table.piles, sizeof s.piles);
        s.redealsUsed = read.table.redealsUsed;
        s.dealButtonUses = read.table.dealButtonUses;
        s.gameByte = read.table.rules.gameByte;
        s.gameCounter = read.table.rules.gameCounter;
    }
    return true;
}

}  // namespace

void allowResume(bool allowed) {
    hostAllows = allowed;
}

bool resumeOn() {
    return hostAllows && registryAllows();
}

std::string keptGameFile() {
    const std::string folder = platform::playerStateFolder();
    return folder.empty() ? "" : folder + "kept-game.json";
}

void keepGameAtExit() {
    if (!resumeOn()) return;
    const std::string file = keptGameFile();
    if (file.empty()) return;
    // A deal not yet played, or one just won and dealt anew, starts fresh next time.
    if (play.freshDeal || table.cardCount == 0 || history.undoCount < 1) {
        std::remove(file.c_str());
        return;
    }
    Json j;
    j["keptGame"] = KeptGameVersion;
    j["viewMode"] = viewMode;
    j["position"] = Json::parse(stateDumpText());
    j["undoCount"] = history.undoCount;
    j["redoCount"] = history.redoCount;
    j["history"] = Json::array();
    for (int i = 0; i < history.undoCount + history.redoCount; ++i) j["history"].push_back(snapshotDump(i));
    const std::string folder = platform::playerStateFolder();
    if (!platform::makeFolderPath(folder) || !writeAtomically(file, j.dump() + "\n"))
        std::fprintf(stderr, "tarvik: the game in progress could not be kept in %s\n", file.c_str());
}

void resumeKeptGame() {
    if (!resumeOn()) return;
    const std::string file = keptGameFile();
    if (file.empty()) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    in.close();

    std::string why;
    const Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("keptGame") || !j.contains("position") ||
        !j.contains("viewMode")) {
        why = "not a kept game";
    } else if (j["keptGame"] != KeptGameVersion) {
        why = "kept by another version";
    } else if (!j["position"].is_object() || j["position"].value("game", -1) != table.game) {
        // The kept game belongs to another patience: it waits until that one is played again.
        return;
    } else if (j["viewMode"] != viewMode) {
        why = "kept in the other view";
    } else if (!readHistory(j, why)) {
        // why is set
    } else if (!readPositionText(j["position"].dump(), why)) {
        why = "position: " + why;
    }
    if (!why.empty()) {
        note("resume: dropped " + file + " (" + why + ")");
        std::remove(file.c_str());
        return;
    }
    applyPosition();
    // The history comes back whole: Undo and redo reach what they reached before the exit.
    history.first = 0;
    history.undoCount = kept.undoCount;
    history.redoCount = kept.redoCount;
    for (int i = 0; i < kept.undoCount + kept.redoCount; ++i) history.snapshots[i] = kept.snapshots[i];
    refreshUndoCommand();
    note("resume: " + file);
}

}  // namespace desktop
