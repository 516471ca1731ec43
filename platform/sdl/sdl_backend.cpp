// The sdl backend: the device screen in a desktop window (turned to landscape, scaled, letterboxed), mouse as
// stylus, audio.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/sdl/sdl_desktop.h"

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

class Sdl final : public Backend {
  public:
    Sdl(SDL_Window* window, bool portrait) : window_(window), portrait_(portrait) {
        start_ = SDL_GetTicks64();
    }
    ~Sdl() override {
        if (audio_) SDL_CloseAudioDevice(audio_);
        if (content_) SDL_FreeSurface(content_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    std::int64_t now() override { return static_cast<std::int64_t>(SDL_GetTicks64() - start_); }

    void sleep(int ms) override { SDL_Delay(static_cast<Uint32>(ms)); }

    void advanceTo(std::int64_t until) override {
        // The script is playing: time passes, the window stays alive, the player's input waits.
        while (!closed_) {
            std::int64_t left = until - now();
            if (left <= 0) return;
            SDL_Event ev;
            if (SDL_WaitEventTimeout(&ev, static_cast<int>(std::min<std::int64_t>(left, 100))))
                windowEvent(ev);
        }
    }

    bool waitInput(InputEvent& e, std::int64_t deadline) override {
        for (;;) {
            if (closed_) {
                e.kind = InputEvent::EndOfInput;
                return true;
            }
            int timeout = 100;  // wakes now and then, so that a second copy's request is seen
            if (deadline >= 0) {
                std::int64_t left = deadline - now();
                if (left <= 0) return false;
                timeout = static_cast<int>(std::min<std::int64_t>(left, timeout));
            }
            SDL_Event ev;
            if (!SDL_WaitEventTimeout(&ev, timeout)) return false;
            if (windowEvent(ev)) continue;
            if (inputEvent(ev, e)) return true;
        }
    }

    void present() override {
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        if (!target) return;
        const int cw = portrait_ ? ScreenWidth : ScreenHeight, ch = portrait_ ? ScreenHeight : ScreenWidth;
        int k = std::max(1, std::min(target->w / cw, target->h / ch));
        if (!content_ || content_->w != cw * k) {
            if (content_) SDL_FreeSurface(content_);
            content_ = SDL_CreateRGBSurfaceWithFormat(0, cw * k, ch * k, 32, SDL_PIXELFORMAT_RGB888);
            if (!content_) return;
        }
        zoom_ = k;
        left_ = (target->w - cw * k) / 2;
        top_ = (target->h - ch * k) / 2;
        const std::uint8_t* s = screenPixels();
        Uint32* row = row_;  // one turned row, before the zoom
        for (int v = 0; v < ch; ++v) {
            for (int u = 0; u < cw; ++u) {
                // Landscape: screen pixel (x, y) appears at (319 - y, x).
                int x = portrait_ ? u : v, y = portrait_ ? v : ScreenHeight - 1 - u;
                const std::uint8_t* p = s + y * ScreenStride + 3 * x;
                row[u] = (Uint32{p[2]} << 16) | (Uint32{p[1]} << 8) | p[0];
            }
            auto* line = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(content_->pixels) +
                                                   v * k * content_->pitch);
            for (int u = 0; u < cw; ++u)
                for (int r = 0; r < k; ++r) line[u * k + r] = row[u];
            for (int r = 1; r < k; ++r)
                std::memcpy(static_cast<std::uint8_t*>(content_->pixels) + (v * k + r) * content_->pitch,
                            line, static_cast<std::size_t>(cw * k) * 4);
        }
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_Rect at{left_, top_, cw * k, ch * k};
        SDL_BlitSurface(content_, nullptr, target, &at);
        SDL_UpdateWindowSurface(window_);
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
        return spawnDetached(run, argument);
    }

    void plainBox(const std::string& text) override {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "", text.c_str(), window_) != 0)
            SDL_Log("%s", text.c_str());
    }

    bool closed() override { return closed_; }

    void bringForward() override {
        SDL_ShowWindow(window_);
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }

    void setCaption(const std::string& caption) override { showCaption(window_, caption); }
    void setIcon(const std::uint8_t* rgba, int width, int height) override { showIcon(window_, rgba, width, height); }

  private:
    // Window events; true when the event was one (handled here).
    bool windowEvent(const SDL_Event& ev) {
        if (ev.type == SDL_QUIT) {
            closed_ = true;
            return true;
        }
        if (ev.type == SDL_WINDOWEVENT) {
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                ev.window.event == SDL_WINDOWEVENT_RESTORED)
                present();
            return true;
        }
        return false;
    }

    // Window pixel to screen pixel; false outside the picture unless clamped.
    bool toScreen(int wx, int wy, bool clamp, int& x, int& y) const {
        const int cw = portrait_ ? ScreenWidth : ScreenHeight, ch = portrait_ ? ScreenHeight : ScreenWidth;
        int du = wx - left_, dv = wy - top_;
        if (!clamp && (du < 0 || dv < 0 || du >= cw * zoom_ || dv >= ch * zoom_)) return false;
        int u = std::clamp(du / zoom_, 0, cw - 1), v = std::clamp(dv / zoom_, 0, ch - 1);
        x = portrait_ ? u : v;
        y = portrait_ ? v : ScreenHeight - 1 - u;
        return true;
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
    bool portrait_;
    Uint64 start_ = 0;
    SDL_Surface* content_ = nullptr;
    Uint32 row_[ScreenHeight];  // the longer side: a row of either presentation
    int zoom_ = 1, left_ = 0, top_ = 0;
    bool held_ = false;
    bool closed_ = false;
    bool audioOff_ = false;
    SDL_AudioDeviceID audio_ = 0;
    SDL_AudioSpec audioFormat_{};
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(int scale, bool portrait, std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (--headless runs without a window)";
        return nullptr;
    }
    // The software path through the window surface: the accelerated default would bring up a
    // software OpenGL stack here, costing memory and start-up time for a 240 x 320 picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    setDesktopClass();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError();
        return nullptr;
    }
    int w = (portrait ? ScreenWidth : ScreenHeight) * scale,
        h = (portrait ? ScreenHeight : ScreenWidth) * scale;
    SDL_Window* window = SDL_CreateWindow("Tarvik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    auto backend = std::make_unique<Sdl>(window, portrait);
    return backend;
}

}  // namespace platform::detail
