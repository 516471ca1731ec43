// Making the web backend: the device screen in a browser canvas.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform::detail {

std::unique_ptr<Backend> makeWebBackend();

}  // namespace platform::detail
