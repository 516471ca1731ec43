// Where the window's zoom, full-screen state and size are kept between runs: the Desktop subkey of the
// program's key.
#pragma once

namespace desktop {

constexpr const char* WindowSettingsKey = "SOFTWARE\\Halvard Soft\\Tarvik\\Desktop";

}  // namespace desktop
