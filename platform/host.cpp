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
        running = detail::makeSdlBackend(options.scale, options.portrait, error);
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
    detail::resetCore();
    detail::setBackend(nullptr);
    running.reset();
    detail::closeLog();
    detail::releaseSingleCopy();
    detail::setProgramFolderOverride("");
    setRegistryFile("");
}

}  // namespace platform
