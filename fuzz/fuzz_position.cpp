// Fuzz target: any bytes as a --position dump; what the checks accept is put on the table and walked
// by the model's helpers (tops, offsets, relayout, hit tests), which must then stay in bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/play_state.h"
#include "engine/table.h"
#include "shell/position.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Position base, read;
    static bool ready = [] {
        // The ordinary card of the program's decks and its turned faces, as a loaded deck leaves them.
        base.table.geometry[7] = {46, 31, 0, -15, 8, 0, 0, 0};
        base.table.geometry[3] = {31, 46, 15, 0, 0, 8, 0, 0};
        base.table.geometry[1] = base.table.geometry[5] = {55, 55, 0, 0, 0, 0, 0, 0};
        return true;
    }();
    (void)ready;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!parsePosition(text, base, read, error)) {
        // A refusal always says what is wrong, in one short line.
        if (error.empty() || error.size() > 200 || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    std::string again;
    if (!checkPosition(read.table, read.play, again)) std::abort();
    table = read.table;
    play = read.play;
    for (int p = 0; p < table.pileCount; ++p) {
        const int top = topCard(p);
        if (top >= 0 && (table.cards[top].pile != p || !table.cards[top].dealt)) std::abort();
        topOffset(p);
        pileRect(p);
    }
    relayoutCards();
    for (int c = 0; c < table.cardCount; ++c) cardRect(c);
    for (int x = -10; x < 240; x += 23)
        for (int y = -10; y < 330; y += 29) {
            cardAt(x, y);
            pileAt(x, y);
        }
    if (play.selected >= 0) pileNear();
    sortCards(true);
    sortPiles(false);
    return 0;
}
