// Making the sdl backend: a real window showing the device screen.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform::detail {

// Null, with the reason in `error`, when no window can be had (no display).
std::unique_ptr<Backend> makeSdlBackend(int scale, bool portrait, std::string& error);

}  // namespace platform::detail
