// SPDX-License-Identifier: GPL-3.0-or-later
// The tarvik host: reads the host options, sets up the platform backend, lets the desktop additions into
// the shell's hooks, then runs the game's program entry. The one place that knows both.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop/desktop.h"
#include "desktop/play_switches.h"
#include "desktop/resume.h"
#include "desktop/window_key.h"
#include "platform/command_line.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/version.h"
#include "shell/state_dump.h"

// The program the host runs. TARVIK_DEMO_ENTRY builds the host around the platform's demo program
// instead (the platform's own tests); the game's program entry is the normal one.
#ifndef TARVIK_DEMO_ENTRY
#define TARVIK_DEMO_ENTRY 0  // 1 runs the platform's demo program instead of the game
#endif
#if TARVIK_DEMO_ENTRY
#include "platform/demo_entry.h"
static int runProgram() {
    return platform::demoEntry();
}
static constexpr platform::SaveHookFn programSave = nullptr;
static constexpr bool (*programViewTurned)() = nullptr;
#else
#include "graphics/surface.h"
#include "shell/program.h"
static int runProgram() {
    return programEntry();
}
static constexpr platform::SaveHookFn programSave = saveWhileRunning;
static bool programViewTurned() {
    return viewMode == 1;
}
#endif

namespace {

const char Usage[] =
    "usage: tarvik [options]\n"
    "\n"
    "Plays the patience collection in a window (sdl), or headless under a script.\n"
    "\n"
    "  --headless                    no window, no audio, virtual clock; needs --script\n"
    "  --script FILE                 events to play (headless: required; window: played, then interactive)\n"
    "  --log FILE                    platform events, one a line: sound NAME, message TEXT, error TEXT,\n"
    "                                start PROGRAM ARG, forward (a second start asked this copy to\n"
    "                                come forward), registry TEXT (a registry file kept aside)\n"
    "  --registry FILE               the registry file (default $XDG_CONFIG_HOME/tarvik/registry.reg)\n"
    "  --program-folder DIR          answer DIR as the program file's folder\n"
    "  --clock MM:SS                 the system clock's minute and second at start\n"
    "  --position FILE               after the first deal, load the table position of a state dump\n"
    "  --scale N                     window: the handheld's own pixels at this whole-number zoom (default:\n"
    "                                drawn sharp at the window's size, or the last run's zoom)\n"
    "  --present landscape|portrait  window: turned as the device is held (default), or untouched\n"
    "  --shot-scale K                headless: draw the screen sharp at K device pixels a screen pixel\n"
    "                                (1..16, fractions such as 4.5 too); shot then writes that picture\n"
    "  --resume                      headless: keep the game in progress at exit and restore it at the next\n"
    "                                start ($XDG_STATE_HOME/tarvik/), as the window does unless the registry's\n"
    "                                Desktop value \"Resume\" is 0\n"
    "  --help                        this list\n"
    "  --version                     the release and its licence\n"
    "\n"
    "Script lines (one a line, # starts a comment, coordinates are screen pixels of the 240 x 320 screen):\n"
    "  down X Y | move X Y | up X Y   stylus\n"
    "  tap X Y                        down, then up\n"
    "  dtap X Y                       down, up, double-tap message, up\n"
    "  drag X1 Y1 X2 Y2 [N]           down, N moves (default 8) evenly to the end, up\n"
    "  key down CODE | key up CODE    virtual-key code (37..40 the cursor keys); after CODE the words\n"
    "                                 ctrl, shift, alt hold those keys (the desktop keys)\n"
    "  command N                      carry out command N (3..17) as the menu does; 1 = quit command\n"
    "  ok | cancel                    the platform's OK / Cancel to the topmost dialog\n"
    "  wait MS                        advance the clock (timers fire)\n"
    "  clock MM:SS                    set the clock's minute and second\n"
    "  shot FILE                      write the screen as a 240 x 320 PNG (with --shot-scale K, K times larger)\n"
    "  state FILE                     write the state dump (JSON)\n"
    "  quit                           Ctrl+Q: the normal end, with its saving\n"
    "  kill                           end at once, nothing saved\n"
    "  hint | demo                    the desktop keys H and D (log: hint CARD PILE, hint-from SOURCE | hint none)\n"
    "  redo                           Ctrl+Y, the desktop's redo\n"
    "  wheel N [X Y]                  the mouse wheel, N rows (positive toward the player) at X, Y\n"
    "  scale K                        draw sharp at K (1..16) from here on, as a resized window asks;\n"
    "                                 0 the screen's own pixels, as F12 does\n"
    "\n"
    "Desktop keys (the handheld had none of them; unused, they change nothing):\n"
    "  H hint, D demo (a key or tap stops it), W winnable deals on/off (log: solver won|unknown)\n"
    "  Ctrl+Y or Ctrl+Shift+Z redo what Undo took back; Shift+F1 the game's rules in the program\n"
    "  Tab, Shift+Tab move a focus over the piles; Space lifts and drops, Up and Down grow and\n"
    "  shrink a lifted run, Enter sends to a foundation, Escape puts a lifted card back\n"
    "  F11 or Alt+Enter full screen; Ctrl+Plus, Ctrl+Minus zoom; F12 sharp drawing or the handheld's\n"
    "  own pixels (window; kept as the Desktop value HandheldPixels)\n"
    "  In the game chooser: the wheel scrolls, a double click chooses, letters find a name\n"
    "tarvik-solve beside tarvik solves deals in a row (tarvik-solve --help).\n"
    "\n"
    "Exit codes: 0 done (a second start brought the running copy forward), 1 no display for the\n"
    "window, 2 bad options, script or files (a log that cannot be written included), 3 a running\n"
    "copy that did not answer.\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "tarvik: %s (see --help)\n", message.c_str());
    return 2;
}

bool wholeNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::atoi(text.c_str());
    return true;
}

// A scale of 1..16 with up to three decimals, in thousandths.
bool scaleValue(const std::string& text, int& thousandths) {
    const std::size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot), part = dot == std::string::npos ? "" : text.substr(dot + 1);
    int w = 0, f = 0;
    if (!wholeNumber(whole, w) || part.size() > 3 || (dot != std::string::npos && part.empty()) ||
        (!part.empty() && !wholeNumber(part, f)))
        return false;
    for (std::size_t i = part.size(); i < 3; ++i) f *= 10;
    thousandths = w * 1000 + f;
    return thousandths >= 1000 && thousandths <= 16000;
}

bool clockValue(const std::string& text, int& seconds) {
    std::size_t colon = text.find(':');
    int mm = 0, ss = 0;
    if (colon == std::string::npos || colon == 0 || colon > 2 || text.size() - colon - 1 < 1 ||
        text.size() - colon - 1 > 2 || !wholeNumber(text.substr(0, colon), mm) ||
        !wholeNumber(text.substr(colon + 1), ss) || mm > 59 || ss > 59)
        return false;
    seconds = mm * 60 + ss;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    platform::HostOptions options;
    options.windowKey = desktop::WindowSettingsKey;
    options.viewTurned = programViewTurned;
    std::string scriptFile, positionFile;
    bool resume = false;
    for (platform::CommandLine words{argc, argv}; words.next();) {
        const std::string& arg = words.name;
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            platform::printVersion("tarvik");
            return 0;
        }
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--resume") {
            resume = true;
            continue;
        }
        std::string v;
        if (arg == "--script" || arg == "--log" || arg == "--registry" || arg == "--program-folder" ||
            arg == "--clock" || arg == "--position" || arg == "--scale" || arg == "--present" ||
            arg == "--shot-scale") {
            if (!words.takeValue(v) || v.empty()) return usageError(arg + " needs a value");
        } else {
            return usageError("unknown option '" + arg + "'");
        }
        if (arg == "--script")
            scriptFile = v;
        else if (arg == "--log")
            options.logFile = v;
        else if (arg == "--registry")
            options.registryFile = v;
        else if (arg == "--program-folder")
            options.programFolder = v;
        else if (arg == "--position")
            positionFile = v;
        else if (arg == "--clock") {
            if (!clockValue(v, options.clockSeconds)) return usageError("--clock needs MM:SS, each 0..59");
        } else if (arg == "--scale") {
            if (!wholeNumber(v, options.scale) || options.scale < 1 || options.scale > 16)
                return usageError("--scale needs a whole number 1..16");
        } else if (arg == "--shot-scale") {
            if (!scaleValue(v, options.shotScale)) return usageError("--shot-scale needs a number 1..16");
        } else if (arg == "--present") {
            if (v != "landscape" && v != "portrait")
                return usageError("--present needs landscape or portrait");
            options.portrait = v == "portrait";
        }
    }
    if (options.headless && scriptFile.empty()) return usageError("--headless needs --script FILE");

    // Every input is checked before anything runs.
    platform::script::Script script;
    if (!scriptFile.empty()) {
        std::string error;
        if (!platform::script::load(scriptFile, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    if (!positionFile.empty()) {
        std::string error;
        if (!readPosition(positionFile, error)) {
            std::fprintf(stderr, "%s: %s\n", positionFile.c_str(), error.c_str());
            return 2;
        }
        platform::setStartHook(applyPosition);
    } else {
        platform::setStartHook(desktop::resumeKeptGame);
    }
    // The game kept at exit: the window's default, headless only when asked for.
    desktop::allowResume(!options.headless || resume);
    desktop::setWindowed(!options.headless);
    platform::setStateWriter(writeStateDump);
    platform::setSaveHook(programSave);
    desktop::enterShell();

    if (int code = platform::startHost(options, std::move(script))) return code;
    const int code = runProgram();
    const int hostCode = platform::stopHost();
    if (platform::secondCopyUnanswered()) return 3;
    return code ? code : hostCode;
}
