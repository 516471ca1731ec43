// SPDX-License-Identifier: GPL-3.0-or-later
// The host's script: one event a line (stylus, keys, commands, time, pictures, state), parsed before the run.
#pragma once

#include <string>
#include <vector>

namespace platform::script {

enum class Op {
    Down,
    Move,
    Up,         // x y
    Tap,        // x y: down, then up
    DoubleTap,  // x y: down, up, double-tap message, up
    Drag,       // x1 y1 x2 y2 n: down, n moves evenly to the end, up
    KeyDown,
    KeyUp,    // virtual-key code
    Command,  // n: 1 the quit command, 3..17 as the menu carries them out
    Ok,
    Cancel,  // the platform's OK / Cancel to the topmost dialog
    Wait,    // ms
    Clock,   // minute second
    Shot,    // file: the screen as PNG
    State,   // file: the state dump
    Quit,    // Ctrl+Q
    Kill,    // end at once, nothing saved
    Redo,    // Ctrl+Y, the desktop's redo
    Deal,    // deal N: the desktop's deal by number (key G, the digits, Enter)
    Wheel,   // the mouse wheel: rows, at a point
    Hint,    // the desktop's hint key (H)
    Demo,    // the desktop's demo key (D)
    Scale,   // scale K: draw sharp at K (thousandths) from here on, as a window resized to it asks
};

struct Event {
    Op op = Op::Quit;
    int line = 0;
    int args[5] = {0, 0, 0, 0, 0};
    std::string file;
};

struct Script {
    std::string fileName;
    std::vector<Event> events;
};

// Parses a whole script. On the first bad line: false, `error` = "FILE:LINE: message", `out` unchanged.
bool parse(const std::string& text, const std::string& fileName, Script& out, std::string& error);
// Reads and parses a file; a file that cannot be read is an error too ("FILE: cannot read").
bool load(const std::string& path, Script& out, std::string& error);

}  // namespace platform::script
