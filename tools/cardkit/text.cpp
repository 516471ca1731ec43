// Anti-aliased text through FreeType from the DejaVu fonts, for labels and large glyphs.
#include "tools/cardkit/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "tools/cardkit/paint.h"


namespace cardkit {

std::string fontPath(const std::string& fileName) { return "/usr/share/fonts/truetype/dejavu/" + fileName; }

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

Font::Font(const std::string& path, int pixelSize) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) return;
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
        impl_->face = nullptr;
        return;
    }
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
}

Font::~Font() {
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool Font::ok() const { return impl_->face != nullptr; }

int Font::draw(Surface& image, int x, int baseline, const std::string& text, Colour colour) const {
    if (!ok()) return 0;
    int penX = x;
    for (unsigned char ch : text) {
        if (FT_Load_Char(impl_->face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
        FT_GlyphSlot g = impl_->face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                int a = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
                blend(image, penX + g->bitmap_left + static_cast<int>(col), baseline - g->bitmap_top + static_cast<int>(row),
                            colour, a / 255.0);
            }
        penX += static_cast<int>(g->advance.x >> 6);
    }
    return penX - x;
}

int Font::measure(const std::string& text) const {
    if (!ok()) return 0;
    int total = 0;
    for (unsigned char ch : text)
        if (FT_Load_Char(impl_->face, ch, FT_LOAD_DEFAULT) == 0) total += static_cast<int>(impl_->face->glyph->advance.x >> 6);
    return total;
}

}  // namespace cardkit
