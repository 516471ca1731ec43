// SPDX-License-Identifier: GPL-3.0-or-later
// The sdl backend: the device screen in a desktop window (turned to landscape, zoomed whole or fitted
// smoothly, full screen), mouse as stylus, audio. Built as the module tarvik-sdl.so.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_desktop.h"
#include "platform/sdl/view.h"
#include "platform/sdl/x11_watch.h"

namespace platform::detail {
namespace {

bool sameText(const std::string& a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool byteShift(int s) {
    return s == 0 || s == 8 || s == 16;
}

// SDL turns SIGTERM and SIGINT into a quit event, which ends the run with its saving; SIGHUP (the
// terminal or session going) ends it the same way. The module keeps its own flag: it takes nothing
// from the program.
volatile sig_atomic_t hungUp = 0;
struct sigaction beforeHangUp;

void onHangUp(int) {
    hungUp = 1;
}

class Sdl final : public Backend {
  public:
    Sdl(SDL_Window* window, const SdlHost& host, bool portrait, const WindowSettings& settings, bool zoomAsked)
        : window_(window), host_(host), portrait_(portrait), smooth_(settings.scale == 0),
          fullscreen_(settings.fullscreen), windowW_(settings.width), windowH_(settings.height),
          handheldPixels_(settings.handheldPixels), keptHandheldPixels_(settings.handheldPixels) {
        start_ = SDL_GetTicks64();
        zoom_ = settings.scale > 0 ? settings.scale : view::wholeZoomFitting(windowW_, windowH_, portrait_);
        // A zoom asked for on the command line is a zoom of the screen's own pixels, for this run.
        if (zoomAsked) handheldPixels_ = true;
        hungUp = 0;
        struct sigaction a {};
        a.sa_handler = onHangUp;
        sigemptyset(&a.sa_mask);
        a.sa_flags = SA_RESTART;
        sigaction(SIGHUP, &a, &beforeHangUp);
        x11::watch(window_);
    }
    ~Sdl() override {
        sigaction(SIGHUP, &beforeHangUp, nullptr);
        if (shadow_) SDL_FreeSurface(shadow_);
        // The process ends next. The audio device is left to that end: closing it, or quitting SDL's audio,
        // waits out SDL's drain of two device periods after its thread wakes (about 0.4 s at the 4096 frames
        // SDL_LoadWAV asks for), once the files are written. A lost window or display is left too: taking it
        // down would wait on a server that answers no more, or fail on a window that is no more.
        if (audio_) SDL_PauseAudioDevice(audio_, 1);
        if (x11::lost()) return;
        SDL_DestroyWindow(window_);
        x11::unwatch();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::int64_t now() override { return static_cast<std::int64_t>(SDL_GetTicks64() - start_); }

    void sleep(int ms) override { SDL_Delay(static_cast<Uint32>(ms)); }

    void advanceTo(std::int64_t until) override {
        // The script is playing: time passes, the window stays alive, the player's input waits.
        while (!closed()) {
            std::int64_t left = until - now();
            if (left <= 0) return;
            showCaptionDue();
            SDL_Event ev;
            if (SDL_WaitEventTimeout(&ev, static_cast<int>(std::min<std::int64_t>(left, 100))))
                windowEvent(ev);
        }
    }

    bool waitInput(InputEvent& e, std::int64_t deadline) override {
        for (;;) {
            if (closed()) {
                e.kind = InputEvent::EndOfInput;
                return true;
            }
            int timeout = 100;  // wakes now and then, so that a second copy's request is seen
            if (const int due = showCaptionDue(); due >= 0) timeout = std::min(timeout, std::max(due, 1));
            if (deadline >= 0) {
                std::int64_t left = deadline - now();
                if (left <= 0) return false;
                timeout = static_cast<int>(std::min<std::int64_t>(left, timeout));
            }
            SDL_Event ev;
            if (!SDL_WaitEventTimeout(&ev, timeout)) return false;
            if (windowEvent(ev)) {
                // A new size asks for a new sharp scale: the message loop sets it between messages.
                if (sharpScaleWanted() != host_.sharpScale()) return false;
                continue;
            }
            if (inputEvent(ev, e)) return true;
        }
    }

    void present() override {
        if (x11::lost()) return;  // nothing to draw on while the run ends
        showCaptionDue();
        if (!shown_) {
            // Shown with its first picture: a second copy that only hands over to the first never flashes one.
            SDL_ShowWindow(window_);
            shown_ = true;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        layout_ = handheldPixels_ ? view::place(surface->w, surface->h, portrait_, smooth_)
                                  : view::placeSharp(surface->w, surface->h, portrait_, host_.sharpScale());
        const SDL_PixelFormat* f = surface->format;
        bool direct = f->BytesPerPixel == 4 && byteShift(f->Rshift) && byteShift(f->Gshift) &&
                      byteShift(f->Bshift) && f->Rshift != f->Gshift && f->Gshift != f->Bshift &&
                      f->Rshift != f->Bshift;
        SDL_Surface* drawn = surface;
        if (!direct) {
            // An unusual window format: drawn in a 32-bit copy of the window, converted by SDL after.
            if (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h) {
                if (shadow_) SDL_FreeSurface(shadow_);
                shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
                if (!shadow_) return;
                presenter_.invalidate();
            }
            drawn = shadow_;
        }
        if (SDL_MUSTLOCK(drawn) && SDL_LockSurface(drawn) != 0) return;
        view::Target t{static_cast<std::uint8_t*>(drawn->pixels), drawn->pitch, drawn->w, drawn->h,
                       drawn->format->Rshift, drawn->format->Gshift, drawn->format->Bshift};
        view::Area areas[view::Presenter::MaxShown];
        view::SharpScreen sharp{host_.sharpPixels(), host_.sharpWidth(), host_.sharpHeight(), host_.sharpStride(),
                                host_.sharpScale(), host_.sharpGeneration()};
        sharp.markCount = host_.takeSharpMarks(sharp.marks);
        int n = presenter_.present(host_.screen, layout_, t, areas, &sharp, host_.backdrop());
        if (SDL_MUSTLOCK(drawn)) SDL_UnlockSurface(drawn);
        if (n == 0) return;
        SDL_Rect rects[view::Presenter::MaxShown];
        for (int i = 0; i < n; ++i) {
            rects[i] = SDL_Rect{areas[i].x, areas[i].y, areas[i].w, areas[i].h};
            if (!direct) {
                SDL_Rect at = rects[i];
                SDL_BlitSurface(shadow_, &rects[i], surface, &at);
            }
        }
        SDL_UpdateWindowSurfaceRects(window_, rects, n);
    }

    void playSound(const std::string& path) override {
        // Audio comes up only with the first sound (most runs never need it); without a device it stays off.
        if (audioOff_) return;
        SDL_AudioSpec loaded;
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &loaded, &data, &length)) return;
        loaded.callback = nullptr;
        loaded.userdata = nullptr;
        if (!audio_ || loaded.freq != audioFormat_.freq || loaded.format != audioFormat_.format ||
            loaded.channels != audioFormat_.channels) {
            if (audio_) SDL_CloseAudioDevice(audio_);
            audio_ = openAudioQuietly(loaded);
            audioFormat_ = loaded;
            audioOff_ = !audio_;
        }
        if (audio_) {
            SDL_ClearQueuedAudio(audio_);  // a new sound replaces the one playing
            SDL_QueueAudio(audio_, data, length);
            SDL_PauseAudioDevice(audio_, 0);
        }
        SDL_FreeWAV(data);
    }

    bool startProcess(const std::string& program, const std::string& argument) override {
        std::string run = program;
        if (sameText(program, "iexplore.exe")) {
            const char* browser = std::getenv("BROWSER");
            run = browser && *browser ? std::string(browser).substr(0, std::string(browser).find(':'))
                                      : "xdg-open";
        }
        return host_.spawn(run, argument);
    }

    void plainBox(const std::string& text) override {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "", text.c_str(), window_) != 0)
            SDL_Log("%s", text.c_str());
    }

    bool closed() override { return closed_ || hungUp || x11::lost(); }

    void bringForward() override {
        SDL_ShowWindow(window_);
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }

    // The caption changes with every move (its clock and count); X takes each new title with a round
    // of locale conversion and a flush, a tenth of a move's cost. A new one shows at once after a pause,
    // otherwise within CaptionGapMs, the last one always.
    void setCaption(const std::string& caption) override {
        if (caption == caption_) return;
        caption_ = caption;
        captionPending_ = true;
        showCaptionDue();
    }
    void setIcon(const std::uint8_t* rgba, int width, int height) override { showIcon(window_, rgba, width, height); }
    bool showsIcon() const override { return true; }
    bool windowSettings(WindowSettings& out) override {
        if (!shown_) return false;
        out.scale = smooth_ ? 0 : zoom_;
        out.fullscreen = fullscreen_;
        out.width = windowW_;
        out.height = windowH_;
        out.handheldPixels = keptHandheldPixels_;
        return true;
    }

    int sharpScaleWanted() override {
        if (handheldPixels_) return 0;
        // Full screen from the start: the screen's size at once, not the window's before it is shown.
        SDL_Rect bounds;
        if (fullscreen_ && !shown_ && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0)
            return view::sharpScaleFitting(bounds.w, bounds.h, portrait_);
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        return surface ? view::sharpScaleFitting(surface->w, surface->h, portrait_) : 0;
    }

  private:
    static constexpr Uint64 CaptionGapMs = 250;

    // Shows a waiting caption when its time has come; the milliseconds until it may (-1: none waits).
    int showCaptionDue() {
        if (!captionPending_) return -1;
        const Uint64 t = SDL_GetTicks64();
        if (captionShownAt_ != 0 && t - captionShownAt_ < CaptionGapMs)
            return static_cast<int>(CaptionGapMs - (t - captionShownAt_));
        captionPending_ = false;
        captionShownAt_ = std::max<Uint64>(t, 1);
        showCaption(window_, caption_);
        return -1;
    }

    // Window events and the window's own keys; true when the event was one (handled here).
    bool windowEvent(const SDL_Event& ev) {
        if (ev.type == SDL_QUIT || x11::destroys(ev)) {
            closed_ = true;
            return true;
        }
        if (ev.type == SDL_SYSWMEVENT) return true;
        if (ev.type == SDL_WINDOWEVENT) {
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (!fullscreen_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) {
                        windowW_ = ev.window.data1;
                        windowH_ = ev.window.data2;
                        // A player's resize chooses the whole zoom the window now shows.
                        zoom_ = view::wholeZoomFitting(windowW_, windowH_, portrait_);
                    }
                    presenter_.invalidate();
                    present();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                    // The window surface still holds the picture: shown again whole, nothing converted.
                    if (shown_) SDL_UpdateWindowSurface(window_);
                    break;
                default:
                    break;
            }
            return true;
        }
        if (ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) return windowKey(ev.key);
        return false;
    }

    // F11 and Alt+Enter toggle full screen, Ctrl+Plus and Ctrl+Minus step the zoom. The handheld has none
    // of these keys, so taking them here changes nothing the program sees.
    bool windowKey(const SDL_KeyboardEvent& k) {
        const SDL_Keycode key = k.keysym.sym;
        const bool down = k.type == SDL_KEYDOWN, ctrl = (k.keysym.mod & KMOD_CTRL) != 0,
                   alt = (k.keysym.mod & KMOD_ALT) != 0;
        const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
        if (key == SDLK_F11 || (alt && enter)) {
            if (down && !k.repeat) setFullscreen(!fullscreen_);
            return true;
        }
        if (key == SDLK_F12) {
            // Sharp drawing or the screen's own pixels scaled; kept for the next run.
            if (down && !k.repeat) {
                handheldPixels_ = keptHandheldPixels_ = !handheldPixels_;
                presenter_.invalidate();
                present();
            }
            return true;
        }
        if (ctrl && (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS)) {
            if (down) stepZoom(1);
            return true;
        }
        if (ctrl && (key == SDLK_MINUS || key == SDLK_KP_MINUS)) {
            if (down) stepZoom(-1);
            return true;
        }
        return false;
    }

    void setFullscreen(bool on) {
        if (on == fullscreen_) return;
        fullscreen_ = on;
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        presenter_.invalidate();
        present();
    }

    // The zoom ladder: whole zooms 1, 2, 3 ... as far as the window fits the screen, then the smooth fit.
    // Out of full screen a whole step resizes the window; in full screen the steps are whole or fitted.
    void stepZoom(int step) {
        const int cw = portrait_ ? ScreenWidth : ScreenHeight, ch = portrait_ ? ScreenHeight : ScreenWidth;
        if (step > 0 && smooth_) return;
        if (step < 0 && smooth_) {
            smooth_ = false;
            zoom_ = fullscreen_ ? zoom_ : view::wholeZoomFitting(windowW_, windowH_, portrait_);
        } else if (fullscreen_) {
            if (step < 0) return;
            smooth_ = true;
        } else {
            int next = zoom_ + step;
            if (next < 1) return;
            SDL_Rect usable{0, 0, cw * next, ch * next};
            SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable);
            if (step > 0 && (cw * next > usable.w || ch * next > usable.h)) {
                smooth_ = true;
            } else {
                zoom_ = next;
                windowW_ = cw * next;
                windowH_ = ch * next;
                SDL_SetWindowSize(window_, windowW_, windowH_);
            }
        }
        presenter_.invalidate();
        present();
    }

    // Window pixel to screen pixel; false outside the picture unless clamped.
    bool toScreen(int wx, int wy, bool clamp, int& x, int& y) const {
        return view::toScreen(presenter_.shown(), wx, wy, clamp, x, y);
    }

    // The arrow keys as the device's cursor keys, turned with the presentation.
    int cursorKey(SDL_Keycode key) const {
        int vk = key == SDLK_LEFT    ? KeyLeft
                 : key == SDLK_UP    ? KeyUp
                 : key == SDLK_RIGHT ? KeyRight
                 : key == SDLK_DOWN  ? KeyDown
                                     : 0;
        if (!vk || portrait_) return vk;
        // Turned to landscape the device's up key points right, its right key down.
        switch (vk) {
            case KeyRight:
                return KeyUp;
            case KeyDown:
                return KeyRight;
            case KeyLeft:
                return KeyDown;
            default:
                return KeyLeft;
        }
    }

    // The handheld's virtual-key code of a desktop key; 0 for keys it does not have.
    int virtualKey(SDL_Keycode key) const {
        if (int vk = cursorKey(key)) return vk;
        if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
        if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
        if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
        switch (key) {
            case SDLK_BACKSPACE:
                return 8;
            case SDLK_TAB:
                return 9;
            case SDLK_SPACE:
                return 32;
            case SDLK_PAGEUP:
                return 33;
            case SDLK_PAGEDOWN:
                return 34;
            case SDLK_END:
                return 35;
            case SDLK_HOME:
                return 36;
            case SDLK_DELETE:
                return 46;
            default:
                return 0;
        }
    }

    bool inputEvent(const SDL_Event& ev, InputEvent& e) {
        switch (ev.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button != SDL_BUTTON_LEFT ||
                    !toScreen(ev.button.x, ev.button.y, false, e.x, e.y))
                    return false;
                held_ = true;
                e.kind = ev.button.clicks % 2 == 0 ? InputEvent::DoubleTap : InputEvent::StylusDown;
                return true;
            case SDL_MOUSEMOTION:
                if (!held_) return false;
                toScreen(ev.motion.x, ev.motion.y, true, e.x, e.y);
                e.kind = InputEvent::StylusMove;
                return true;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button != SDL_BUTTON_LEFT || !held_) return false;
                held_ = false;
                toScreen(ev.button.x, ev.button.y, true, e.x, e.y);
                e.kind = InputEvent::StylusUp;
                return true;
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.y == 0) return false;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                toScreen(mx, my, true, e.x, e.y);
                e.kind = InputEvent::Wheel;
                // SDL's y is positive away from the player; flipped wheels say so themselves.
                e.code = (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1 : -1) * ev.wheel.y;
                return true;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Keycode key = ev.key.keysym.sym;
                bool down = ev.type == SDL_KEYDOWN;
                if (down && !ev.key.repeat && key == SDLK_ESCAPE) {
                    e.kind = InputEvent::DialogCancel;
                    return true;
                }
                if (down && !ev.key.repeat && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                    e.kind = InputEvent::DialogOk;
                    return true;
                }
                int vk = virtualKey(key);
                if (!vk) return false;
                e.kind = down ? InputEvent::KeyDown : InputEvent::KeyUp;
                e.code = vk;
                e.ctrl = (ev.key.keysym.mod & KMOD_CTRL) != 0;
                e.shift = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
                e.alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
                return true;
            }
            default:
                return false;
        }
    }

    SDL_Window* window_;
    SdlHost host_;
    bool portrait_;
    bool smooth_;
    bool fullscreen_;
    int windowW_, windowH_;  // out of full screen
    int zoom_ = 2;           // the whole zoom of the window (the last step or resize)
    bool handheldPixels_;    // the screen's own pixels scaled (else drawn sharp at the window's size)
    bool keptHandheldPixels_;  // the player's choice, kept for the next run
    Uint64 start_ = 0;
    bool shown_ = false;
    view::Layout layout_ = view::place(0, 0, false, false);
    view::Presenter presenter_;
    SDL_Surface* shadow_ = nullptr;
    bool held_ = false;
    bool closed_ = false;
    std::string caption_;          // the last caption asked for
    bool captionPending_ = false;  // not yet shown
    Uint64 captionShownAt_ = 0;    // SDL ticks (0: never)
    bool audioOff_ = false;
    SDL_AudioDeviceID audio_ = 0;
    SDL_AudioSpec audioFormat_{};
};

// The window's first settings: the last run's, else a whole zoom whose window takes at most 80 % of the
// screen's usable area (at least 2); an explicit zoom wins over both.
WindowSettings firstSettings(const SdlOptions& o) {
    const int cw = o.portrait ? ScreenWidth : ScreenHeight, ch = o.portrait ? ScreenHeight : ScreenWidth;
    SDL_Rect usable{0, 0, 0, 0};
    bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    WindowSettings s;
    if (o.remembered) s = o.settings;
    s.handheldPixels = o.settings.handheldPixels;  // a value of its own, read also without the other four
    if (o.scale > 0) {
        s.scale = o.scale;
        s.width = cw * o.scale;
        s.height = ch * o.scale;
        return s;
    }
    if (!o.remembered || s.width < cw || s.height < ch) {
        int zoom = known ? std::max(2, view::wholeZoomFitting(usable.w * 8 / 10, usable.h * 8 / 10, o.portrait)) : 2;
        if (o.remembered && s.scale > 0) zoom = s.scale;
        s.width = cw * zoom;
        s.height = ch * zoom;
        if (!o.remembered) s.scale = zoom;
        if (!s.handheldPixels && known && !(o.remembered && s.scale > 0)) {
            // Drawn sharp the picture needs no whole zoom: the largest that fits 80 % of the screen.
            const int k = view::sharpScaleFitting(usable.w * 8 / 10, usable.h * 8 / 10, o.portrait);
            s.width = platform::sharpFloor(cw, k);
            s.height = platform::sharpFloor(ch, k);
        }
    }
    // A window kept on a larger screen than this one's comes back no larger than this screen.
    if (known) {
        s.width = std::max(cw, std::min(s.width, usable.w));
        s.height = std::max(ch, std::min(s.height, usable.h));
    }
    return s;
}

}  // namespace
}  // namespace platform::detail

using platform::detail::Backend;
using platform::detail::SdlHost;
using platform::detail::SdlOptions;

namespace {

// The program reads keys, never text, yet SDL's X11 start opens the input method, and Xlib's own method
// parses the locale's whole compose table as it opens: half the window's start-up. An empty table while
// SDL starts; the player's setting is back for all that comes after (a browser started later sees it).
struct EmptyComposeTable {
    std::string saved;
    bool had = false;
    EmptyComposeTable() {
        if (const char* v = std::getenv("XCOMPOSEFILE")) {
            had = true;
            saved = v;
        }
        setenv("XCOMPOSEFILE", "/dev/null", 1);
    }
    ~EmptyComposeTable() {
        if (had)
            setenv("XCOMPOSEFILE", saved.c_str(), 1);
        else
            unsetenv("XCOMPOSEFILE");
    }
};

bool startVideo() {
    const EmptyComposeTable empty;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_StopTextInput();
    return true;
}

}  // namespace

extern "C" Backend* tarvikSdlMakeBackend(const SdlOptions* options, const SdlHost* host, std::string* error) {
    // The software path through the window surface: the accelerated default would bring up a
    // software OpenGL stack here, costing memory and start-up time for a 240 x 320 picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    platform::detail::setDesktopClass();
    if (!startVideo()) {
        *error = std::string("cannot open the display: ") + SDL_GetError();
        return nullptr;
    }
    // When the display cannot be reached SDL falls back to a driver that shows nothing, and the program
    // would run on unseen. Such a driver is taken only when the player names it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        *error = std::string("cannot open the display ") +
                 (display && *display ? display : wayland && *wayland ? wayland : "");
        SDL_Quit();
        return nullptr;
    }
    platform::detail::WindowSettings s = platform::detail::firstSettings(*options);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow("Tarvik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    const bool portrait = options->portrait;
    SDL_SetWindowMinimumSize(window, portrait ? platform::ScreenWidth : platform::ScreenHeight,
                             portrait ? platform::ScreenHeight : platform::ScreenWidth);
    return new platform::detail::Sdl(window, *host, portrait, s, options->scale > 0);
}
