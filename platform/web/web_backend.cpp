// SPDX-License-Identifier: GPL-3.0-or-later
// The web backend: the screen drawn into the page's canvas, pointer and keys from the page, Web Audio,
// pauses and waits that yield to the browser (Asyncify). The page script (page.js) owns the canvas,
// the turn and the scale; this side hands it the screen and takes its input.
#include "platform/web/web_backend.h"

#include <emscripten.h>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/platform.h"
#include "platform/registry.h"
#include "platform/setting_number.h"

// clang-format off
// How the page shows the screen now: 0 untouched, 1 a quarter turn (screen pixel (x, y) at (319 - y, x)),
// 3 the other quarter (at (y, 239 - x)). The page chooses from its viewport, the player's wish to hold
// the device sideways, and whether the program's view is turned.
EM_JS(int, tarvikTurn, (int viewTurned, int sideways), { return Module.tarvikPage.turn(viewTurned, sideways); });
// Shows a picture already turned and in RGBA, of which the rectangle (x, y, w, h) changed: the screen's
// own pixels (sharp 0), or the sharp screen drawn at `sharp` thousandths. The page keeps the screen's
// place to show it again itself when the viewport turns.
EM_JS(void, tarvikPresent, (const std::uint8_t* screen, const std::uint8_t* rgba, int turn, int sharp, int x, int y,
                            int w, int h), {
    Module.tarvikPage.present(HEAPU8, screen, rgba, turn, sharp, x, y, w, h);
});
// The page around the picture in the table's own colour (0x00BBGGRR), as the window's bands are.
EM_JS(void, tarvikBackdrop, (int colour), { Module.tarvikPage.setBackdrop(colour); });
// The sharp scale (thousandths) that fills the page's place for the game at the device's own pixels;
// 0 when the player keeps the handheld's pixels.
EM_JS(int, tarvikSharpScale, (int handheldPixels), { return Module.tarvikPage.sharpScale(handheldPixels); });
// Counts the page's layouts (a resize, a new device pixel ratio) while it draws sharp.
EM_JS(int, tarvikLayouts, (), { return Module.tarvikPage.layouts; });
// Fills out[0..5] (kind, x, y, code, modifiers, 0) with the oldest input; 0 when there is none.
EM_JS(int, tarvikTakeInput, (int* out), {
    const e = Module.tarvikPage.takeInput();
    if (!e) return 0;
    for (let i = 0; i < 5; ++i) HEAP32[(out >> 2) + i] = e[i];
    return 1;
});
// Waits for input, a request to come forward, or `ms` milliseconds (-1: no limit).
EM_ASYNC_JS(void, tarvikWaitInput, (int ms), {
    await Module.tarvikPage.waitInput(ms);
});
EM_JS(int, tarvikClosed, (), { return Module.tarvikPage.closed ? 1 : 0; });
EM_JS(int, tarvikForwardRequests, (), { return Module.tarvikPage.forwardRequests; });
EM_JS(void, tarvikPlaySound, (const char* path), { Module.tarvikPage.playSound(UTF8ToString(path)); });
// 0 when the browser would not open the tab (a pop-up blocker).
EM_JS(int, tarvikOpenPage, (const char* page), { return Module.tarvikPage.openPage(UTF8ToString(page)) ? 1 : 0; });
EM_JS(void, tarvikSetCaption, (const char* caption), { Module.tarvikPage.setTitle(UTF8ToString(caption)); });
EM_ASYNC_JS(void, tarvikPlainBox, (const char* text), {
    await Module.tarvikPage.plainBox(UTF8ToString(text));
});
EM_JS(void, tarvikBringForward, (), { Module.tarvikPage.bringForward(); });
// clang-format on

namespace platform::detail {
namespace {

// The page's input kinds are the backend's own, in this order.
static_assert(InputEvent::StylusDown == 0 && InputEvent::StylusMove == 1 && InputEvent::StylusUp == 2 &&
              InputEvent::DoubleTap == 3 && InputEvent::KeyDown == 4 && InputEvent::KeyUp == 5 &&
              InputEvent::Wheel == 6 && InputEvent::MainCommand == 7 && InputEvent::DialogOk == 8 &&
              InputEvent::DialogCancel == 9 && InputEvent::EndOfInput == 10);

bool sameText(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return i == a.size() && !b[i];
}

class Web;
Web* running = nullptr;

// The player's choice, kept with the desktop additions: a portrait page shows the screen untouched, to
// be played with the device held sideways, as the handheld was.
constexpr const char* SidewaysValue = "Sideways";
// The window's choice, read here too: 1 the screen's own pixels scaled, else drawn sharp.
constexpr const char* HandheldPixelsValue = "HandheldPixels";

class Web final : public Backend {
  public:
    Web(const std::string& keyPath, bool (*viewTurned)())
        : start_(emscripten_get_now()), keyPath_(keyPath), viewTurned_(viewTurned) {
        running = this;
    }

    bool sideways() {
        if (!sidewaysRead_ && !keyPath_.empty()) {
            RegistryKey key;
            sideways_ = key.openRead(keyPath_) && readSettingSwitch(key, SidewaysValue, false);
            sidewaysRead_ = true;
        }
        return sideways_;
    }
    void setSideways(bool on) {
        sideways_ = on;
        sidewaysRead_ = true;
        RegistryKey key;
        if (!keyPath_.empty() && key.openWrite(keyPath_)) {
            writeSettingNumber(key, SidewaysValue, on ? 1 : 0);
            key.close();
        }
        showAll();
    }
    bool handheldPixels() {
        if (!handheldRead_ && !keyPath_.empty()) {
            RegistryKey key;
            handheld_ = key.openRead(keyPath_) && readSettingSwitch(key, HandheldPixelsValue, false);
            handheldRead_ = true;
        }
        return handheld_;
    }
    int sharpScaleWanted() override { return tarvikSharpScale(handheldPixels() ? 1 : 0); }

    // The page's picture made again whole (the page turned it).
    void showAll() {
        shown_ = false;
        presentPending_ = true;
        show();
    }

    std::int64_t now() override { return static_cast<std::int64_t>(emscripten_get_now() - start_); }

    ~Web() override {
        show();
        running = nullptr;
    }

    // A save asked for while the program was in the middle of something (a card's flight) is made
    // again once it waits for the player, so that what is kept is a position at rest.
    void savedNow() {
        if (!waiting_) saveAgain_ = true;
    }

    void sleep(int ms) override {
        show();
        emscripten_sleep(static_cast<unsigned>(std::max(ms, 0)));
    }

    void advanceTo(std::int64_t until) override {
        // The script is playing: time passes and the page keeps drawing; the player's input waits.
        for (std::int64_t left; !closed() && (left = until - now()) > 0;) {
            show();
            emscripten_sleep(static_cast<unsigned>(std::min<std::int64_t>(left, 100)));
        }
    }

    bool waitInput(InputEvent& e, std::int64_t deadline) override {
        for (;;) {
            if (closed()) {
                e.kind = InputEvent::EndOfInput;
                return true;
            }
            int v[5];
            if (tarvikTakeInput(v)) {
                e.kind = static_cast<InputEvent::Kind>(v[0]);
                e.x = v[1];
                e.y = v[2];
                e.code = v[3];
                e.ctrl = (v[4] & 1) != 0;
                e.shift = (v[4] & 2) != 0;
                e.alt = (v[4] & 4) != 0;
                return true;
            }
            if (const int n = tarvikLayouts(); n != layoutsSeen_) {
                layoutsSeen_ = n;
                // A new size may ask for a new scale, which the message loop sets between messages.
                if (sharpScaleWanted() != sharpScale()) return false;
                showAll();
            }
            if (tarvikForwardRequests() > forwardSeen_) {
                ++forwardSeen_;
                noteForwardRequest();
                return false;  // the core's loop brings the window forward
            }
            int ms = -1;
            if (deadline >= 0) {
                std::int64_t left = deadline - now();
                if (left <= 0) return false;
                ms = static_cast<int>(std::min<std::int64_t>(left, 1 << 30));
            }
            if (saveAgain_) {
                saveAgain_ = false;
                saveNow();
            }
            show();
            waiting_ = true;
            tarvikWaitInput(ms);
            waiting_ = false;
        }
    }

    // The page shows nothing new until the program yields to it, so the screen is handed over only
    // then: a tap presents a dozen times between two waits, and each hand-over scans the whole screen.
    void present() override { presentPending_ = true; }

    void playSound(const std::string& path) override { tarvikPlaySound(path.c_str()); }

    bool startProcess(const std::string& program, const std::string& argument) override {
        // The handheld's browser is a new tab; the page knows where the program folder is served. No
        // other program can be started from a page.
        return sameText(program, "iexplore.exe") && tarvikOpenPage(argument.c_str()) != 0;
    }

    void plainBox(const std::string& text) override {
        show();
        tarvikPlainBox(text.c_str());
    }

    bool closed() override { return tarvikClosed() != 0; }

    void bringForward() override { tarvikBringForward(); }

    // The window's title is set again at every move and every tick of its clock; the page is told only
    // of a change (a title set costs the browser far more than the comparison).
    void setCaption(const std::string& caption) override {
        if (captionShown_ && caption == caption_) return;
        caption_ = caption;
        captionShown_ = true;
        tarvikSetCaption(caption.c_str());
    }

  private:
    // Hands the page what changed since the last hand-over, turned and converted: a card's flight
    // touches a small part of the screen each frame.
    void show() {
        if (!presentPending_) return;
        presentPending_ = false;
        if (const std::uint32_t b = backdrop(); !backdropShown_ || b != backdrop_) {
            backdrop_ = b;
            backdropShown_ = true;
            tarvikBackdrop(static_cast<int>(b));
        }
        const int turn = tarvikTurn(viewTurned_ && viewTurned_() ? 1 : 0, sideways() ? 1 : 0);
        const int k = sharpPixels() ? sharpScale() : 0;
        if (k != shownScale_ || (k && sharpGeneration() != shownGeneration_)) shown_ = false;
        shownScale_ = k;
        shownGeneration_ = sharpGeneration();
        const std::uint8_t* s = screenPixels();
        int top = 0, bottom = ScreenHeight - 1, left = 0, right = ScreenWidth - 1;
        if (k) {
            const bool whole = !shown_ || turn != turn_;
            SharpMark marks[SharpMarks + 1];
            int n = takeSharpMarks(marks + 1);
            // The screen pixels that changed, as one more area (the copy of the screen is kept up to date).
            const bool changed = changedArea(s, whole, top, bottom, left, right);
            if (whole)
                marks[0] = {0, 0, ScreenWidth, ScreenHeight}, n = 0;
            else if (changed)
                marks[0] = {left, top, right + 1, bottom + 1};
            else
                marks[0] = {0, 0, 0, 0};
            shown_ = true;
            turn_ = turn;
            for (int i = 0; i <= n; ++i) showSharp(marks[i], turn, k);
            return;
        }
        if (!changedArea(s, !shown_ || turn != turn_, top, bottom, left, right)) return;
        for (int y = top; y <= bottom; ++y) {
            const std::uint8_t* p = s + y * ScreenStride + 3 * left;
            for (int x = left; x <= right; ++x, p += 3) {
                const int at = turn == 1   ? x * ScreenHeight + (ScreenHeight - 1 - y)
                               : turn == 3 ? (ScreenWidth - 1 - x) * ScreenHeight + y
                                           : y * ScreenWidth + x;
                rgba_[at] = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
            }
        }
        shown_ = true;
        turn_ = turn;
        const auto* rgba = reinterpret_cast<const std::uint8_t*>(rgba_);
        const int w = right - left + 1, h = bottom - top + 1;
        if (turn == 1)
            tarvikPresent(s, rgba, turn, 0, ScreenHeight - 1 - bottom, left, h, w);
        else if (turn == 3)
            tarvikPresent(s, rgba, turn, 0, top, ScreenWidth - 1 - right, h, w);
        else
            tarvikPresent(s, rgba, turn, 0, left, top, w, h);
    }

    // The sharp screen's device pixels of the area (screen pixels, right and bottom exclusive) by the
    // drawing's rounding rule, turned and converted as the screen's own are, then handed to the page.
    void showSharp(const SharpMark& m, int turn, int k) {
        const int W = sharpWidth(), H = sharpHeight(), stride = sharpStride();
        const int x0 = std::min(sharpFloor(m.left, k), W), x1 = std::min(sharpFloor(m.right, k), W);
        const int y0 = std::min(sharpFloor(m.top, k), H), y1 = std::min(sharpFloor(m.bottom, k), H);
        if (x0 >= x1 || y0 >= y1) return;
        sharpRgba_.resize(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
        std::uint32_t* out = sharpRgba_.data();
        const std::uint8_t* pixels = sharpPixels();
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * stride + 3 * x0;
            // Sharp pixel (x, y) shows at (H - 1 - y, x) turned one way, at (y, W - 1 - x) the other.
            std::uint32_t* o = turn == 1   ? out + static_cast<std::ptrdiff_t>(x0) * H + (H - 1 - y)
                               : turn == 3 ? out + static_cast<std::ptrdiff_t>(W - 1 - x0) * H + y
                                           : out + static_cast<std::ptrdiff_t>(y) * W + x0;
            const std::ptrdiff_t step = turn == 1 ? H : turn == 3 ? -H : 1;
            for (int x = x0; x < x1; ++x, p += 3, o += step)
                *o = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        }
        const auto* rgba = reinterpret_cast<const std::uint8_t*>(out);
        const std::uint8_t* s = screenPixels();
        if (turn == 1)
            tarvikPresent(s, rgba, turn, k, H - y1, x0, y1 - y0, x1 - x0);
        else if (turn == 3)
            tarvikPresent(s, rgba, turn, k, y0, W - x1, y1 - y0, x1 - x0);
        else
            tarvikPresent(s, rgba, turn, k, x0, y0, x1 - x0, y1 - y0);
    }

    // The screen pixels changed since the last hand-over (the whole screen when `whole`), as inclusive
    // bounds; the copy of the screen as shown is brought up to date over them.
    bool changedArea(const std::uint8_t* s, bool whole, int& top, int& bottom, int& left, int& right) {
        top = 0, bottom = ScreenHeight - 1, left = 0, right = ScreenWidth - 1;
        if (!whole) {
            while (top < ScreenHeight && sameRow(s, top)) ++top;
            if (top == ScreenHeight) return false;
            while (sameRow(s, bottom)) --bottom;
            left = ScreenWidth - 1;
            right = 0;
            for (int y = top; y <= bottom; ++y) {
                int l, r;
                if (!changedSpan(s, y, l, r)) continue;
                left = std::min(left, l / 3);
                right = std::max(right, r / 3);
            }
        }
        for (int y = top; y <= bottom; ++y)
            std::memcpy(last_ + y * ScreenStride + 3 * left, s + y * ScreenStride + 3 * left,
                        static_cast<std::size_t>(right - left + 1) * 3);
        return true;
    }

    // Each hand-over reads the whole screen and its last copy: rows are compared sixteen bytes at a
    // time where the engine has vectors, eight otherwise (a byte loop was once the dearest part of a
    // card's flight).
    static constexpr int Words = ScreenStride / 8;
    static_assert(ScreenStride % 16 == 0);

    static std::uint64_t word(const std::uint8_t* p, int i) {
        std::uint64_t w;
        std::memcpy(&w, p + 8 * i, 8);
        return w;
    }

    bool sameRow(const std::uint8_t* s, int y) const {
        const std::uint8_t *a = s + y * ScreenStride, *b = last_ + y * ScreenStride;
#ifdef __wasm_simd128__
        v128_t differ = wasm_i32x4_splat(0);
        for (int i = 0; i < ScreenStride; i += 16)
            differ = wasm_v128_or(differ, wasm_v128_xor(wasm_v128_load(a + i), wasm_v128_load(b + i)));
        return !wasm_v128_any_true(differ);
#else
        for (int i = 0; i < Words; ++i)
            if (word(a, i) != word(b, i)) return false;
        return true;
#endif
    }

    // The first and last differing byte of a row; false when the row is unchanged.
    bool changedSpan(const std::uint8_t* s, int y, int& first, int& last) const {
        const std::uint8_t *a = s + y * ScreenStride, *b = last_ + y * ScreenStride;
        int l = 0, r = Words - 1;
        while (l <= r && word(a, l) == word(b, l)) ++l;
        if (l > r) return false;
        while (word(a, r) == word(b, r)) --r;
        first = 8 * l;
        while (a[first] == b[first]) ++first;
        last = 8 * r + 7;
        while (a[last] == b[last]) --last;
        return true;
    }

    double start_;
    int forwardSeen_ = 0;
    std::uint32_t rgba_[ScreenWidth * ScreenHeight];  // little-endian: bytes red, green, blue, alpha
    std::uint8_t last_[ScreenStride * ScreenHeight];  // the screen as last shown
    std::string keyPath_;
    bool (*viewTurned_)();
    bool sideways_ = false, sidewaysRead_ = false;
    bool handheld_ = false, handheldRead_ = false;
    bool shown_ = false;
    int turn_ = 0;
    int shownScale_ = 0, shownGeneration_ = 0;  // of the picture last handed over
    int layoutsSeen_ = 0;
    std::vector<std::uint32_t> sharpRgba_;  // the sharp screen turned, as rgba_
    bool presentPending_ = false;
    bool waiting_ = false, saveAgain_ = false;
    std::string caption_;
    bool captionShown_ = false;
    std::uint32_t backdrop_ = 0;
    bool backdropShown_ = false;
};

}  // namespace

// The page is being hidden or frozen, after which the browser may end it without a word: the program's
// files are written now, from the page's own handler (the program is paused meanwhile).
extern "C" EMSCRIPTEN_KEEPALIVE void tarvikSaveNow() {
    if (!running) return;
    saveNow();
    running->savedNow();
}

// The player's button on the page: the screen untouched in a portrait page (on), or upright (off).
extern "C" EMSCRIPTEN_KEEPALIVE void tarvikSetSideways(int on) {
    if (running) running->setSideways(on != 0);
}

std::unique_ptr<Backend> makeWebBackend(const std::string& keyPath, bool (*viewTurned)()) {
    return std::make_unique<Web>(keyPath, viewTurned);
}

}  // namespace platform::detail
