// Fonts through FreeType with the DejaVu faces: the native glyph source of the text layer.
#include "graphics/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <unistd.h>

#include <cmath>
#include <string>

#include "graphics/font_face.h"
#include "graphics/glyph_source.h"
#include "platform/platform.h"

struct FontFace {
    FT_Face face;
    FT_Size size;
    int ascent, descent;
    int pixelHeight;
    GlyphRules rules;
};

namespace {

FT_Library library = nullptr;
FT_Face faces[2] = {nullptr, nullptr};  // regular, bold; kept for the whole run
bool triedFaces[2] = {false, false};

const char* const faceFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
const char* const systemFontFolder = "/usr/share/fonts/truetype/dejavu/";

std::string executableFolder() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    std::string path(buffer, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

FT_Face faceFor(int weight) {
    int which = weight > 500 ? 1 : 0;
    if (!triedFaces[which]) {
        triedFaces[which] = true;
        if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
        if (library) {
            // The program folder carries its fonts (also when the host answers another folder as
            // the program's); the system folder serves tests run from elsewhere.
            std::string own = platform::programFolder() + "fonts/" + faceFiles[which];
            std::string beside = executableFolder() + "fonts/" + faceFiles[which];
            std::string system = std::string(systemFontFolder) + faceFiles[which];
            for (const std::string& path : {own, beside, system})
                if (FT_New_Face(library, path.c_str(), 0, &faces[which]) == 0)
                    break;
                else
                    faces[which] = nullptr;
        }
    }
    return faces[which];
}

// Every widget makes its own fonts, but they come in a few face and height pairs only, and each
// text is measured before it is drawn: printable ASCII glyphs are rendered once per pair and kept.
constexpr int CachePairs = 8;
constexpr std::uint32_t CacheFirst = 32, CacheCount = 95;
constexpr int CacheSide = 24;  // larger glyphs are rendered each time

struct CachedGlyph {
    bool ready, ok;
    int advance, left, top, width, rows;
    std::uint8_t coverage[CacheSide * CacheSide];
};

struct PairCache {
    FT_Face face;
    int pixelHeight;
    GlyphRules rules;
    CachedGlyph glyphs[CacheCount];
};

PairCache pairCaches[CachePairs];
int pairCacheCount = 0;
bool cacheOn = true;

CachedGlyph* cachedSlot(const FontFace& f, std::uint32_t cp) {
    if (!cacheOn || cp < CacheFirst || cp >= CacheFirst + CacheCount) return nullptr;
    for (int i = 0; i < pairCacheCount; ++i)
        if (pairCaches[i].face == f.face && pairCaches[i].pixelHeight == f.pixelHeight &&
            pairCaches[i].rules == f.rules)
            return &pairCaches[i].glyphs[cp - CacheFirst];
    if (pairCacheCount == CachePairs) return nullptr;
    PairCache& c = pairCaches[pairCacheCount++];
    c.face = f.face;
    c.pixelHeight = f.pixelHeight;
    c.rules = f.rules;
    for (CachedGlyph& g : c.glyphs) g.ready = false;
    return &c.glyphs[cp - CacheFirst];
}

}  // namespace

// The size is made active only when a glyph is rendered.
GlyphView faceGlyph(FontFace& f, std::uint32_t cp) {
    CachedGlyph* slot = cachedSlot(f, cp);
    if (slot && slot->ready)
        return {slot->ok, slot->advance, slot->left, slot->top, slot->width, slot->rows, slot->width,
                slot->coverage};
    GlyphView v{false, 0, 0, 0, 0, 0, 0, nullptr};
    if (FT_Activate_Size(f.size) != 0) return v;
    const FT_Int32 hinting = f.rules.lightHinting ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Char(f.face, cp, FT_LOAD_RENDER | hinting) == 0) {
        const FT_GlyphSlot g = f.face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        const bool grey = bm.pixel_mode == FT_PIXEL_MODE_GRAY;
        // Hinted advances come in whole pixels; the rounding only guards a face that gives them otherwise.
        v = {true, static_cast<int>((g->advance.x + 32) >> 6), g->bitmap_left, g->bitmap_top,
             grey ? static_cast<int>(bm.width) : 0, grey ? static_cast<int>(bm.rows) : 0, bm.pitch, bm.buffer};
    }
    if (slot && v.width <= CacheSide && v.rows <= CacheSide) {
        slot->ready = true;
        slot->ok = v.ok;
        slot->advance = v.advance;
        slot->left = v.left;
        slot->top = v.top;
        slot->width = v.width;
        slot->rows = v.rows;
        for (int y = 0; y < v.rows; ++y)
            for (int x = 0; x < v.width; ++x) slot->coverage[y * v.width + x] = v.coverage[y * v.pitch + x];
        v.pitch = v.width;
        v.coverage = slot->coverage;
    }
    return v;
}

FontFace* openFontFace(int pixelHeight, int weight, const GlyphRules& rules) {
    FT_Face face = faceFor(weight);
    if (!face || pixelHeight <= 0) return nullptr;
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0 || FT_Activate_Size(size) != 0 ||
        FT_Set_Char_Size(face, pixelHeight * 64 * rules.widthPercent / 100, pixelHeight * 64, 72, 72) != 0) {
        if (size) FT_Done_Size(size);
        return nullptr;
    }
    auto* fh = new FontFace{face, size, 0, 0, pixelHeight, rules};
    // The line thickness as the handheld measures it: the face's own ascent and descent
    // (its "win" metrics), each rounded to whole pixels.
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double scale = double(pixelHeight) / face->units_per_EM;
    if (os2) {
        fh->ascent = static_cast<int>(std::lround(os2->usWinAscent * scale));
        fh->descent = static_cast<int>(std::lround(os2->usWinDescent * scale));
    } else {
        fh->ascent = static_cast<int>(std::lround(face->ascender * scale));
        fh->descent = static_cast<int>(std::lround(-face->descender * scale));
    }
    return fh;
}

void closeFontFace(FontFace* face) {
    if (!face) return;
    FT_Done_Size(face->size);
    delete face;
}

int faceAscent(const FontFace& face) {
    return face.ascent;
}

int faceDescent(const FontFace& face) {
    return face.descent;
}

void keepGlyphs(bool on) { cacheOn = on; }

void fontCreate(Font& font, Surface& dc, int pixelHeight, int weight) {
    fontFree(font);
    font.dc = &dc;
    font.turned = viewMode;
    font.fontHandle = openFontFace(pixelHeight, weight, GlyphRules{});
    measure(font, "ABC");
}

void fontFree(Font& font) {
    closeFontFace(font.fontHandle);
    font.fontHandle = nullptr;
    font.extentX = font.extentY = 0;
}

GlyphView fontGlyph(const Font& font, std::uint32_t cp) {
    if (!font.fontHandle) return GlyphView{false, 0, 0, 0, 0, 0, 0, nullptr};
    return faceGlyph(*font.fontHandle, cp);
}

int fontAscent(const Font& font) {
    return font.fontHandle ? faceAscent(*font.fontHandle) : 0;
}

int fontDescent(const Font& font) {
    return font.fontHandle ? faceDescent(*font.fontHandle) : 0;
}
