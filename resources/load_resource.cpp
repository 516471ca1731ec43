// Decodes a carried bitmap resource from its PNG bytes into a surface, turned for the view.
#include <stb_image.h>

#include <cstring>

#include "graphics/surface.h"
#include "resources/resources.h"

bool loadResourceBitmap(Surface& surface, int id) {
    surface.free();
    const ResourceImage* image = findResource(id);
    if (!image) return false;
    int w = 0, h = 0, channels = 0;
    unsigned char* rgb =
        stbi_load_from_memory(image->png, static_cast<int>(image->size), &w, &h, &channels, 3);
    if (!rgb) return false;
    surface.create(w, h);
    if (!surface.empty())
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = surface.pixels + y * surface.stride;
            const unsigned char* src = rgb + static_cast<std::size_t>(y) * w * 3;
            for (int x = 0; x < w; ++x) {
                row[3 * x] = src[3 * x + 2];
                row[3 * x + 1] = src[3 * x + 1];
                row[3 * x + 2] = src[3 * x];
            }
        }
    stbi_image_free(rgb);
    if (surface.empty()) return false;
    if (viewMode == 1) surface.rotate(Half);
    return true;
}
