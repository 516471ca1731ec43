// Setting up a run: the chosen backend, the registry file, the program folder, the clock, the log, the
// script.
#include "platform/host.h"

#include <cstdio>
#include <memory>

#include "platform/backend.h"
#include "platform/core.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_backend.h"
#else
#include "platform/sdl/sdl_backend.h"
#endif

namespace platform {
namespace {

std::unique_ptr<detail::Backend> running;
std::string windowKey;
detail::WindowSettings windowRead;
bool windowKnown = false;

// The window's settings: four REG_BINARY values, little-endian 32-bit.
constexpr const char* ScaleValue = "Scale";
constexpr const char* FullscreenValue = "Fullscreen";
constexpr const char* WidthValue = "WindowWidth";
constexpr const char* HeightValue = "WindowHeight";

bool readNumber(const RegistryKey& key, const char* name, int low, int high, int& out) {
    std::uint8_t bytes[4] = {};
    std::uint32_t size = sizeof bytes;
    RegType type = RegType::None;
    if (!key.query(name, &type, bytes, &size) || type != RegType::Binary || size != 4) return false;
    auto v = static_cast<std::int32_t>(bytes[0] | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
                                       (std::uint32_t{bytes[3]} << 24));
    if (v < low || v > high) return false;
    out = v;
    return true;
}

void writeNumber(RegistryKey& key, const char* name, int value) {
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    key.set(name, RegType::Binary, bytes, sizeof bytes);
}

// All four values or none: a window half remembered starts as a first one would (the browser build has
// no window to size, hence unused there).
[[maybe_unused]] bool readWindowSettings(const std::string& keyPath, detail::WindowSettings& s) {
    RegistryKey key;
    if (keyPath.empty() || !key.openRead(keyPath)) return false;
    int fullscreen = 0;
    bool ok = readNumber(key, ScaleValue, 0, 16, s.scale) && readNumber(key, FullscreenValue, 0, 1, fullscreen) &&
              readNumber(key, WidthValue, 1, 32767, s.width) && readNumber(key, HeightValue, 1, 32767, s.height);
    s.fullscreen = fullscreen == 1;
    return ok;
}

void keepWindowSettings() {
    detail::WindowSettings now;
    if (windowKey.empty() || !running || !running->windowSettings(now)) return;
    if (windowKnown && now == windowRead) return;
    RegistryKey key;
    if (!key.openWrite(windowKey)) return;
    writeNumber(key, ScaleValue, now.scale);
    writeNumber(key, FullscreenValue, now.fullscreen ? 1 : 0);
    writeNumber(key, WidthValue, now.width);
    writeNumber(key, HeightValue, now.height);
    key.close();
}

}  // namespace

int startHost(const HostOptions& options, script::Script script) {
    stopHost();
    setRegistryFile(options.registryFile);
    detail::setProgramFolderOverride(options.programFolder);
    detail::openLog(options.logFile);
    if (options.headless) {
        running = detail::makeHeadlessBackend();
    } else {
#ifdef __EMSCRIPTEN__
        running = detail::makeWebBackend();
#else
        std::string error;
        detail::SdlOptions sdl;
        sdl.scale = options.scale;
        sdl.portrait = options.portrait;
        windowKey = options.windowKey;
        sdl.remembered = windowKnown = readWindowSettings(windowKey, windowRead);
        sdl.settings = windowRead;
        running = detail::makeSdlBackend(sdl, error);
        if (!running) {
            std::fprintf(stderr, "tarvik: %s\n", error.c_str());
            detail::closeLog();
            return 1;
        }
#endif
    }
    detail::setBackend(running.get());
    detail::setClockStart(options.clockSeconds);
    detail::setScript(std::move(script));
    return 0;
}

void stopHost() {
    keepWindowSettings();
    windowKey.clear();
    windowKnown = false;
    detail::resetCore();
    detail::setBackend(nullptr);
    running.reset();
    detail::closeLog();
    detail::releaseSingleCopy();
    detail::setProgramFolderOverride("");
    setRegistryFile("");
}

}  // namespace platform
