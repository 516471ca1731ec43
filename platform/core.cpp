// SPDX-License-Identifier: GPL-3.0-or-later
// The platform core shared by both backends: windows in z-order, messages, painting, timers, time, the
// script.
#include "platform/core.h"

#include <sys/time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

namespace platform {
namespace {

std::uint8_t screen[ScreenStride * ScreenHeight];

struct WindowRec {
    Window id = 0;
    std::shared_ptr<Handler> handler;
    Rect place;
    bool visible = false;
    bool dialog = false;    // run by runDialog
    bool modeless = false;  // the splash: no input
    bool hasInvalid = false;
    bool erase = false;
    Rect invalid;  // screen pixels
    std::uint32_t background = NoBackground;
    bool ended = false;
    int result = 0;
};

struct Timer {
    Window window;
    int id;
    int interval;
    std::int64_t due;
};

struct Core {
    std::vector<std::unique_ptr<WindowRec>> windows;  // z-order, bottom first
    Window nextId = 1;
    Window main = 0;
    std::vector<Window> modal;  // dialogs run by runDialog, innermost last
    Window capture = 0;
    std::deque<Message> posted;
    std::vector<Timer> timers;
    bool quitPending = false;
    int quitCode = 0;
    bool presentNeeded = true;

    // Time.
    std::int64_t clockBaseMs = 0;  // system time (ms within the hour) at now() == 0

    // The script.
    script::Script script;
    std::size_t scriptNext = 0;
    std::deque<detail::InputEvent> expanded;  // low-level events of the current script line
    std::int64_t waitUntil = -1;

    // End of input: what was already tried to bring the run to its end.
    Window endCancelSent = 0;
    bool endQuitSent = false;
    bool endDestroyed = false;

    int forwardHandled = 0;
    StartHookFn startHook = nullptr;
    SaveHookFn saveHook = nullptr;
    bool startHookDone = false;
    StateWriterFn stateWriter = nullptr;
};

Core core;

// Windows above the one repainted at once that are repainted with it; there are never more than a
// few (main window, nested dialogs, splash).
constexpr int MaxAbove = 32;

std::int64_t nowMs() {
    detail::Backend* b = detail::backend();
    return b ? b->now() : 0;
}

WindowRec* find(Window id) {
    for (auto& w : core.windows)
        if (w->id == id) return w.get();
    return nullptr;
}

int indexOf(Window id) {
    for (std::size_t i = 0; i < core.windows.size(); ++i)
        if (core.windows[i]->id == id) return static_cast<int>(i);
    return -1;
}

Rect intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return Rect{};
    return r;
}

bool emptyRect(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool contains(const Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Adds a screen rectangle to a window's invalid area (clipped to the window).
void invalidateScreen(WindowRec& w, const Rect& screenRect, bool erase) {
    Rect r = intersect(screenRect, w.place);
    if (emptyRect(r)) return;
    if (w.hasInvalid) {
        w.invalid = Rect{std::min(w.invalid.left, r.left), std::min(w.invalid.top, r.top),
                         std::max(w.invalid.right, r.right), std::max(w.invalid.bottom, r.bottom)};
    } else {
        w.invalid = r;
        w.hasInvalid = true;
    }
    w.erase = w.erase || erase;
}

// What a window uncovers when it goes or moves is repainted in the windows beneath it.
void invalidateBeneath(int index, const Rect& area) {
    for (int i = 0; i < index && i < static_cast<int>(core.windows.size()); ++i)
        if (core.windows[i]->visible) invalidateScreen(*core.windows[i], area, true);
}

void fillScreen(const Rect& area, std::uint32_t colour) {
    Rect r = intersect(area, Rect{0, 0, ScreenWidth, ScreenHeight});
    if (emptyRect(r)) return;
    auto b = static_cast<std::uint8_t>((colour >> 16) & 0xFF),
         g = static_cast<std::uint8_t>((colour >> 8) & 0xFF), red = static_cast<std::uint8_t>(colour & 0xFF);
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint8_t* p = screen + y * ScreenStride + 3 * r.left;
        for (int x = r.left; x < r.right; ++x, p += 3) {
            p[0] = b;
            p[1] = g;
            p[2] = red;
        }
    }
    if (std::uint8_t* sharp = sharpPixels()) {
        markSharp(r.left, r.top, r.right, r.bottom);
        const int x0 = sharpAt(r.left), x1 = sharpAt(r.right);
        for (int y = sharpAt(r.top); y < sharpAt(r.bottom); ++y) {
            std::uint8_t* p = sharp + static_cast<std::size_t>(y) * sharpStride() + 3 * x0;
            for (int x = x0; x < x1; ++x, p += 3) {
                p[0] = b;
                p[1] = g;
                p[2] = red;
            }
        }
    }
}

// Paints one window's invalid area at once. Its paint may cover the windows above it, so they are
// marked for repaint over the whole of this window.
void paintWindow(Window id) {
    WindowRec* w = find(id);
    if (!w || !w->visible || !w->hasInvalid) return;
    Rect r = w->invalid;
    bool erase = w->erase;
    w->hasInvalid = false;
    w->erase = false;
    if (erase && w->background != NoBackground) fillScreen(r, w->background);
    Message m;
    m.type = MessageType::Paint;
    m.window = id;
    m.rect =
        Rect{r.left - w->place.left, r.top - w->place.top, r.right - w->place.left, r.bottom - w->place.top};
    Rect place = w->place;
    sendMessage(m);
    int index = indexOf(id);
    if (index < 0) return;
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < core.windows.size(); ++i)
        if (core.windows[i]->visible) invalidateScreen(*core.windows[i], place, true);
    core.presentNeeded = true;
}

// A new sharp scale the window asks for: set between messages, drawn again whole, every window repainted.
SharpScaleHookFn sharpHook = nullptr;
// The scale a script's `scale K` asks for, in place of the backend's (-1: none asked).
int scriptScale = -1;

bool applyWantedSharpScale() {
    detail::Backend* b = detail::backend();
    const int wanted = scriptScale >= 0 ? scriptScale : b ? b->sharpScaleWanted() : -1;
    if (wanted < 0 || wanted == sharpScale() || (wanted < SharpUnit && !sharpOn())) return false;
    setSharpScale(wanted);
    if (sharpHook) sharpHook();
    for (auto& w : core.windows)
        if (w->visible) invalidateScreen(*w, w->place, true);
    core.presentNeeded = true;
    return true;
}

// Paints every invalid window, bottom first.
bool paintAll() {
    bool any = false;
    for (;;) {
        Window next = 0;
        for (auto& w : core.windows)
            if (w->visible && w->hasInvalid) {
                next = w->id;
                break;
            }
        if (!next) return any;
        paintWindow(next);
        any = true;
    }
}

// TARVIK_FIRST_FRAME set: the wall-clock times of the first frame shown and of the first frame the
// message loop shows when it is idle (the program is up) go to standard error, for the start-up
// measurement (bench/first_frame.sh).
void noteFrame(bool idle) {
    static int noted = 0;  // 1 first frame, 2 first idle frame
    if (noted == 2 || (noted == 1 && !idle)) return;
    if (!std::getenv("TARVIK_FIRST_FRAME")) {
        noted = 2;
        return;
    }
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    long long ns = static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
    if (noted == 0) std::fprintf(stderr, "tarvik: first frame %lld\n", ns);
    if (idle) std::fprintf(stderr, "tarvik: first idle frame %lld\n", ns);
    noted = idle ? 2 : 1;
}

// How long the first pictures may wait for the program to be up before the splash is shown after all.
constexpr std::int64_t FirstPictureWaitMs = 150;
bool programUp = false;  // the message loop has been idle once

// The pictures of a quick start before the message loop is first idle (the splash, the shuffle) would be
// gone before anyone saw them, and painting and showing each costs the start its time: the first picture
// painted and shown is the program up, unless loading is slow enough for the splash to be worth showing.
bool picturesWait() {
    return !programUp && nowMs() < FirstPictureWaitMs;
}

void present(bool idle = false) {
    if (idle) programUp = true;
    if (picturesWait()) {
        core.presentNeeded = true;
        return;
    }
    core.presentNeeded = false;
    if (detail::Backend* b = detail::backend()) b->present();
    noteFrame(idle);
}

Window addWindow(Rect place, Handler handler, bool dialog, bool modeless) {
    auto rec = std::make_unique<WindowRec>();
    rec->id = core.nextId++;
    rec->handler = std::make_shared<Handler>(std::move(handler));
    rec->place = place;
    rec->dialog = dialog;
    rec->modeless = modeless;
    if (dialog) rec->background = 0x00FFFFFFu;
    Window id = rec->id;
    // A new window goes above every window made before it, as on the handheld: the splash covers the
    // main window and the dialog it loads for, and a message box raised while loading shows above the
    // splash instead of waiting unseen beneath it.
    core.windows.push_back(std::move(rec));
    return id;
}

void removeWindow(Window id) {
    int index = indexOf(id);
    if (index < 0) return;
    Rect place = core.windows[static_cast<std::size_t>(index)]->place;
    bool visible = core.windows[static_cast<std::size_t>(index)]->visible;
    core.windows.erase(core.windows.begin() + index);
    core.timers.erase(std::remove_if(core.timers.begin(), core.timers.end(),
                                     [id](const Timer& t) { return t.window == id; }),
                      core.timers.end());
    if (core.capture == id) core.capture = 0;
    if (core.main == id) core.main = 0;
    if (visible) invalidateBeneath(index, place);
    core.presentNeeded = true;
}

Message make(MessageType type, Window w, int code = 0) {
    Message m;
    m.type = type;
    m.window = w;
    m.code = code;
    return m;
}

// ---------------------------------------------------------------------------------------------------
// The script

[[noreturn]] void scriptFailure(const script::Event& e, const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%d: %s\n", core.script.fileName.c_str(), e.line, message.c_str());
    std::fflush(stderr);
    detail::closeLog();
    std::_Exit(2);
}

void expand(const script::Event& e) {
    using detail::InputEvent;
    auto push = [](InputEvent::Kind k, int x, int y, int code = 0, bool ctrl = false, bool shift = false,
                   bool alt = false) {
        InputEvent ev;
        ev.kind = k;
        ev.x = x;
        ev.y = y;
        ev.code = code;
        ev.ctrl = ctrl;
        ev.shift = shift;
        ev.alt = alt;
        core.expanded.push_back(ev);
    };
    const int* a = e.args;
    switch (e.op) {
        case script::Op::Down:
            push(InputEvent::StylusDown, a[0], a[1]);
            break;
        case script::Op::Move:
            push(InputEvent::StylusMove, a[0], a[1]);
            break;
        case script::Op::Up:
            push(InputEvent::StylusUp, a[0], a[1]);
            break;
        case script::Op::Tap:
            push(InputEvent::StylusDown, a[0], a[1]);
            push(InputEvent::StylusUp, a[0], a[1]);
            break;
        case script::Op::DoubleTap:
            push(InputEvent::StylusDown, a[0], a[1]);
            push(InputEvent::StylusUp, a[0], a[1]);
            push(InputEvent::DoubleTap, a[0], a[1]);
            push(InputEvent::StylusUp, a[0], a[1]);
            break;
        case script::Op::Drag:
            push(InputEvent::StylusDown, a[0], a[1]);
            for (int i = 1; i <= a[4]; ++i)
                push(InputEvent::StylusMove, a[0] + (a[2] - a[0]) * i / a[4],
                     a[1] + (a[3] - a[1]) * i / a[4]);
            push(InputEvent::StylusUp, a[2], a[3]);
            break;
        case script::Op::KeyDown:
            push(InputEvent::KeyDown, 0, 0, a[0], a[1] & 1, a[1] & 2, a[1] & 4);
            break;
        case script::Op::KeyUp:
            push(InputEvent::KeyUp, 0, 0, a[0], a[1] & 1, a[1] & 2, a[1] & 4);
            break;
        case script::Op::Command:
            push(InputEvent::MainCommand, 0, 0, a[0]);
            break;
        case script::Op::Hint:  // as the desktop keys H and D are pressed
        case script::Op::Demo:
            push(InputEvent::KeyDown, 0, 0, e.op == script::Op::Hint ? 'H' : 'D');
            push(InputEvent::KeyUp, 0, 0, e.op == script::Op::Hint ? 'H' : 'D');
            break;
        case script::Op::Ok:
            push(InputEvent::DialogOk, 0, 0);
            break;
        case script::Op::Cancel:
            push(InputEvent::DialogCancel, 0, 0);
            break;
        case script::Op::Quit:  // Ctrl+Q, for the program's accelerator
            push(InputEvent::KeyDown, 0, 0, 'Q', true);
            push(InputEvent::KeyUp, 0, 0, 'Q', true);
            break;
        case script::Op::Wheel:
            push(InputEvent::Wheel, a[1], a[2], a[0]);
            break;
        case script::Op::Redo:  // Ctrl+Y, for the desktop keys
            push(InputEvent::KeyDown, 0, 0, 'Y', true);
            push(InputEvent::KeyUp, 0, 0, 'Y', true);
            break;
        case script::Op::Deal: {  // as the player types it: G, the digits, Enter
            const std::string digits = std::to_string(a[0]);
            push(InputEvent::KeyDown, 0, 0, 'G');
            push(InputEvent::KeyUp, 0, 0, 'G');
            for (const char d : digits) {
                push(InputEvent::KeyDown, 0, 0, d);
                push(InputEvent::KeyUp, 0, 0, d);
            }
            push(InputEvent::KeyDown, 0, 0, 13);
            push(InputEvent::KeyUp, 0, 0, 13);
            break;
        }
        case script::Op::Wait:
            core.waitUntil = nowMs() + a[0];
            break;
        case script::Op::Clock: {
            std::int64_t at = (a[0] * 60 + a[1]) * 1000LL - nowMs();
            core.clockBaseMs = ((at % 3600000) + 3600000) % 3600000;
            break;
        }
        case script::Op::Scale:
            scriptScale = a[0];
            break;
        case script::Op::Shot:
            if (!detail::writeScreenPng(e.file)) scriptFailure(e, "cannot write " + e.file);
            break;
        case script::Op::State:
            if (!core.stateWriter || !core.stateWriter(e.file)) scriptFailure(e, "cannot write " + e.file);
            break;
        case script::Op::Kill:
            std::fflush(stdout);
            detail::closeLog();
            detail::releaseSingleCopy();  // nothing is saved, but the runtime folder is left clean
            std::_Exit(detail::logComplete() ? 0 : 2);
    }
}

// The next input: from the script while it lasts, then from the backend. False when none came
// before `deadline` (a timer is due) or a script line did its work without input.
bool nextInput(detail::InputEvent& e, std::int64_t deadline) {
    detail::Backend* b = detail::backend();
    if (!b) {
        e.kind = detail::InputEvent::EndOfInput;
        return true;
    }
    if (b->closed()) {
        core.waitUntil = -1;
        core.expanded.clear();
        core.scriptNext = core.script.events.size();
        return b->waitInput(e, deadline);
    }
    if (core.waitUntil >= 0) {
        std::int64_t now = b->now();
        if (now >= core.waitUntil) {
            core.waitUntil = -1;
            return false;
        }
        b->advanceTo(deadline >= 0 ? std::min(deadline, core.waitUntil) : core.waitUntil);
        return false;
    }
    if (!core.expanded.empty()) {
        e = core.expanded.front();
        core.expanded.pop_front();
        return true;
    }
    if (core.scriptNext < core.script.events.size()) {
        expand(core.script.events[core.scriptNext++]);
        return false;
    }
    return b->waitInput(e, deadline);
}

// Turns input into a message for the window it belongs to; false when it goes nowhere.
bool route(const detail::InputEvent& e, Message& m) {
    using detail::InputEvent;
    switch (e.kind) {
        case InputEvent::StylusDown:
        case InputEvent::DoubleTap: {
            Window target = 0;
            if (!core.modal.empty()) {
                WindowRec* d = find(core.modal.back());
                if (d && contains(d->place, e.x, e.y)) target = d->id;
            } else if (WindowRec* w = find(core.main); w && w->visible && contains(w->place, e.x, e.y)) {
                target = w->id;
            }
            if (!target) return false;
            core.capture = target;
            WindowRec* w = find(target);
            m = make(e.kind == InputEvent::StylusDown ? MessageType::StylusDown : MessageType::DoubleTap,
                     target);
            m.x = e.x - w->place.left;
            m.y = e.y - w->place.top;
            return true;
        }
        case InputEvent::StylusMove:
        case InputEvent::StylusUp: {
            WindowRec* w = find(core.capture);
            if (!w) return false;
            m = make(e.kind == InputEvent::StylusMove ? MessageType::StylusMove : MessageType::StylusUp,
                     w->id);
            m.x = e.x - w->place.left;
            m.y = e.y - w->place.top;
            if (e.kind == InputEvent::StylusUp) core.capture = 0;
            return true;
        }
        case InputEvent::Wheel: {
            // To the topmost dialog, or the main window: the window that has the keys.
            Window target = activeWindow();
            if (!target) return false;
            WindowRec* w = find(target);
            m = make(MessageType::Wheel, target, e.code);
            m.x = e.x - (w ? w->place.left : 0);
            m.y = e.y - (w ? w->place.top : 0);
            return true;
        }
        case InputEvent::KeyDown:
        case InputEvent::KeyUp: {
            Window target = activeWindow();
            if (!target) return false;
            m = make(e.kind == InputEvent::KeyDown ? MessageType::KeyDown : MessageType::KeyUp, target,
                     e.code);
            m.ctrl = e.ctrl;
            m.shift = e.shift;
            m.alt = e.alt;
            return true;
        }
        case InputEvent::MainCommand:
            // The menu belongs to the main window: a modal dialog keeps it away.
            if (!core.modal.empty() || !core.main) return false;
            m = make(MessageType::Command, core.main, e.code);
            return true;
        case InputEvent::DialogOk:
        case InputEvent::DialogCancel:
            if (core.modal.empty()) {
                // With no dialog open, Enter and Escape are keys of the active window (the desktop's
                // keyboard play); the program's own key handling ignores both.
                Window target = activeWindow();
                if (!target) return false;
                m = make(MessageType::KeyDown, target, e.kind == InputEvent::DialogOk ? 13 : 27);
                return true;
            }
            m = make(MessageType::Command, core.modal.back(),
                     e.kind == InputEvent::DialogOk ? CommandOk : CommandCancel);
            return true;
        case InputEvent::EndOfInput:
            // Cancel open dialogs (and end one that stays), then the quit command, then destroy the
            // window; at last the quit message, so a run always ends.
            if (!core.modal.empty()) {
                Window d = core.modal.back();
                if (core.endCancelSent == d) {
                    endDialog(d, CommandCancel);
                    return false;
                }
                core.endCancelSent = d;
                m = make(MessageType::Command, d, CommandCancel);
                return true;
            }
            if (core.main && !core.endQuitSent) {
                core.endQuitSent = true;
                m = make(MessageType::Command, core.main, CommandQuit);
                return true;
            }
            if (core.main && !core.endDestroyed) {
                core.endDestroyed = true;
                destroyWindow(core.main);
                return false;
            }
            core.quitPending = true;
            return false;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------

std::uint8_t* screenPixels() {
    return screen;
}

void setSharpScaleHook(SharpScaleHookFn fn) {
    sharpHook = fn;
}

Window createMainWindow(Handler handler) {
    if (core.main) return 0;
    Window id = addWindow(Rect{0, 26, ScreenWidth, ScreenHeight}, std::move(handler), false, false);
    // The main window is always the lowest.
    int index = indexOf(id);
    std::rotate(core.windows.begin(), core.windows.begin() + index, core.windows.begin() + index + 1);
    core.main = id;
    sendMessage(make(MessageType::Create, id));
    return find(id) ? id : 0;
}

void showWindow(Window w) {
    WindowRec* rec = find(w);
    if (!rec || rec->visible) return;
    rec->visible = true;
    invalidateScreen(*rec, rec->place, true);
    if (!rec->modeless && !rec->dialog) sendMessage(make(MessageType::Activate, w, 1));
}

int runDialog(Window owner, Rect place, Handler handler) {
    Window id = addWindow(place, std::move(handler), true, false);
    core.modal.push_back(id);
    sendMessage(make(MessageType::Create, id));
    WindowRec* rec = find(id);
    rec->visible = true;
    invalidateScreen(*rec, rec->place, true);
    if (find(owner)) sendMessage(make(MessageType::Activate, owner, 0));
    sendMessage(make(MessageType::Activate, id, 1));
    core.capture = 0;
    while (!rec->ended) {
        Message m;
        if (!getMessage(m)) {
            postQuitMessage(m.code);
            rec->result = CommandCancel;
            break;
        }
        dispatchMessage(m);
    }
    int result = rec->result;
    sendMessage(make(MessageType::Destroy, id));
    core.modal.erase(std::find(core.modal.begin(), core.modal.end(), id));
    if (core.endCancelSent == id) core.endCancelSent = 0;
    removeWindow(id);
    if (find(owner)) sendMessage(make(MessageType::Activate, owner, 1));
    return result;
}

void endDialog(Window dialog, int result) {
    WindowRec* rec = find(dialog);
    if (!rec || !rec->dialog || rec->ended) return;
    rec->ended = true;
    rec->result = result;
}

Window createModeless(Rect place, Handler handler) {
    Window id = addWindow(place, std::move(handler), false, true);
    sendMessage(make(MessageType::Create, id));
    return find(id) ? id : 0;
}

void destroyWindow(Window w) {
    WindowRec* rec = find(w);
    if (!rec) return;
    if (rec->dialog) {  // a modal dialog ends through its loop
        endDialog(w, CommandCancel);
        return;
    }
    sendMessage(make(MessageType::Destroy, w));
    removeWindow(w);
}

Rect windowRect(Window w) {
    WindowRec* rec = find(w);
    return rec ? rec->place : Rect{};
}

void moveWindow(Window w, Rect place) {
    WindowRec* rec = find(w);
    if (!rec) return;
    Rect old = rec->place;
    rec->place = place;
    if (!rec->visible) return;
    invalidateBeneath(indexOf(w), old);
    invalidateScreen(*rec, place, true);
}

DrawContext windowDC(Window w) {
    WindowRec* rec = find(w);
    Rect p = rec ? rec->place : Rect{};
    return DrawContext{screen, ScreenStride, p.left, p.top, p.right - p.left, p.bottom - p.top};
}

void setWindowBackground(Window w, std::uint32_t colour) {
    if (WindowRec* rec = find(w)) rec->background = colour;
}

void invalidateRect(Window w, const Rect* rect, bool erase) {
    WindowRec* rec = find(w);
    if (!rec) return;
    Rect r = rec->place;
    if (rect) r = Rect{rect->left + r.left, rect->top + r.top, rect->right + r.left, rect->bottom + r.top};
    invalidateScreen(*rec, r, erase);
}

void updateWindow(Window w) {
    WindowRec* rec = find(w);
    if (!rec || !rec->visible || !rec->hasInvalid) return;
    // Left to the first idle paint while the pictures wait: it paints what is invalid once.
    if (picturesWait()) {
        core.presentNeeded = true;
        return;
    }
    int index = indexOf(w);
    paintWindow(w);
    // Then the windows above, which that paint may have covered, in z-order.
    // (By handle: a paint may open or close windows; a window above that went is skipped.)
    Window above[MaxAbove];
    int count = 0;
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < core.windows.size() && count < MaxAbove;
         ++i)
        above[count++] = core.windows[i]->id;
    for (int i = 0; i < count; ++i) paintWindow(above[i]);
    present();
}

Window activeWindow() {
    return core.modal.empty() ? core.main : core.modal.back();
}

Window mainWindow() {
    return core.main;
}

bool sendMessage(const Message& m) {
    WindowRec* rec = find(m.window);
    if (!rec) return false;
    std::shared_ptr<Handler> handler = rec->handler;
    bool handled = (*handler) && (*handler)(m);
    if (!handled && m.type == MessageType::Close) destroyWindow(m.window);
    return handled;
}

void postMessage(const Message& m) {
    core.posted.push_back(m);
}

bool getMessage(Message& m) {
    for (;;) {
        if (!core.startHookDone && core.main && core.modal.empty()) {
            core.startHookDone = true;
            detail::touchLog();
            if (core.startHook) core.startHook();
        }
        if (detail::forwardRequestCount() > core.forwardHandled) {
            ++core.forwardHandled;
            detail::logLine("forward");
            if (detail::Backend* b = detail::backend()) b->bringForward();
        }
        // A dialog ended from inside this loop (at the end of input): its own loop must see it.
        if (!core.modal.empty()) {
            WindowRec* d = find(core.modal.back());
            if (d && d->ended) {
                m = make(MessageType::Paint, 0);
                return true;
            }
        }
        while (!core.posted.empty()) {
            m = core.posted.front();
            core.posted.pop_front();
            if (m.window == 0 || find(m.window)) return true;
        }
        if (core.quitPending) {
            core.quitPending = false;
            m = make(MessageType::Destroy, 0, core.quitCode);
            return false;
        }
        if (applyWantedSharpScale()) continue;
        if (paintAll()) continue;
        if (core.presentNeeded)
            present(true);
        else
            noteFrame(true);
        std::int64_t now = nowMs();
        std::int64_t due = -1;
        Timer* next = nullptr;
        for (Timer& t : core.timers)
            if (due < 0 || t.due < due) due = t.due, next = &t;
        if (next && now >= due) {
            next->due = now + next->interval;
            m = make(MessageType::Timer, next->window, next->id);
            return true;
        }
        detail::InputEvent e;
        if (!nextInput(e, due)) continue;
        if (route(e, m)) return true;
    }
}

void dispatchMessage(const Message& m) {
    if (m.window) sendMessage(m);
    core.presentNeeded = true;
}

void postQuitMessage(int code) {
    core.quitPending = true;
    core.quitCode = code;
}

void setTimer(Window w, int id, int ms) {
    if (!find(w)) return;
    int interval = std::max(ms, 1);
    for (Timer& t : core.timers)
        if (t.window == w && t.id == id) {
            t.interval = interval;
            t.due = nowMs() + interval;
            return;
        }
    core.timers.push_back(Timer{w, id, interval, nowMs() + interval});
}

void killTimer(Window w, int id) {
    core.timers.erase(std::remove_if(core.timers.begin(), core.timers.end(),
                                     [&](const Timer& t) { return t.window == w && t.id == id; }),
                      core.timers.end());
}

void sleep(int ms) {
    present();
    if (detail::Backend* b = detail::backend()) b->sleep(std::max(ms, 0));
}

std::int64_t tickCount() {
    return nowMs();
}

SystemTime systemTime() {
    std::int64_t t = (core.clockBaseMs + nowMs()) % 3600000;
    return SystemTime{static_cast<int>(t / 60000), static_cast<int>((t / 1000) % 60)};
}

void setStateWriter(StateWriterFn fn) {
    core.stateWriter = fn;
}

void setStartHook(StartHookFn fn) {
    core.startHook = fn;
}

void setSaveHook(SaveHookFn fn) {
    core.saveHook = fn;
}

namespace detail {

void saveNow() {
    if (core.startHookDone && core.saveHook) core.saveHook();
}

void resetCore() {
    StateWriterFn writer = core.stateWriter;
    StartHookFn hook = core.startHook;
    SaveHookFn save = core.saveHook;
    core.~Core();
    new (&core) Core();
    core.stateWriter = writer;
    core.startHook = hook;
    core.saveHook = save;
    core.forwardHandled = forwardRequestCount();
    scriptScale = -1;
    std::fill(std::begin(screen), std::end(screen), std::uint8_t{0});
}

void setScript(script::Script s) {
    core.script = std::move(s);
    core.scriptNext = 0;
}

void setClockStart(int seconds) {
    if (seconds >= 0) {
        core.clockBaseMs = seconds * 1000LL - nowMs();
    } else {
        timeval tv;
        gettimeofday(&tv, nullptr);
        core.clockBaseMs = (static_cast<std::int64_t>(tv.tv_sec) % 3600) * 1000 + tv.tv_usec / 1000 - nowMs();
    }
    core.clockBaseMs = ((core.clockBaseMs % 3600000) + 3600000) % 3600000;
}

}  // namespace detail
}  // namespace platform
