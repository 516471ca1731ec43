// Anti-aliased text through FreeType from the DejaVu fonts, for labels and large glyphs.
#pragma once

#include <memory>
#include <string>

#include "graphics/surface.h"

namespace cardkit {

// The folder the DejaVu fonts are read from.
std::string fontPath(const std::string& fileName);

class Font {
public:
    // pixelSize is the em height in pixels. A font that cannot be opened reports !ok().
    Font(const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool ok() const;
    // Draws text with its baseline at y, starting at x; returns the advance in pixels.
    int draw(Surface& image, int x, int baseline, const std::string& text, Colour colour) const;
    int measure(const std::string& text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cardkit
