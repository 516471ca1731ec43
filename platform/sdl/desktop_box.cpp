// The desktop's own error box with a caption, for programs that run beside the game without a window.
#include <SDL.h>

#include <cstdlib>

#include "platform/platform.h"

namespace platform {

bool desktopErrorBox(const std::string& caption, const std::string& text) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!((x11 && *x11) || (wayland && *wayland))) return false;
    // The box needs no window of ours; SDL's video is brought up only for it and shut down after.
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) == 0;
    SDL_Quit();
    return shown;
}

}  // namespace platform
