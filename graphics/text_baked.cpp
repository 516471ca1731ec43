// The web build's glyph source: glyphs baked at build time by the native FreeType text layer
// (fonts/glyphs.bin), so the browser draws the same pixels without a rasteriser of its own.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/baked_glyphs.h"
#include "graphics/glyph_source.h"
#include "graphics/text.h"
#include "platform/platform.h"

namespace {

struct BakedGlyph {
    std::uint16_t cp;
    std::int8_t advance, left, top;
    std::uint8_t width, rows;
    std::uint32_t offset;  // of the coverage in the file
};

struct BakedSet {
    int bold, height, ascent, descent;
    std::vector<BakedGlyph> glyphs;  // by code point, ascending
};

std::vector<std::uint8_t> file;
std::vector<BakedSet> sets;
bool loaded = false;

int u16(std::size_t at) {
    return file[at] | file[at + 1] << 8;
}

// Reads the file once; a missing or damaged file leaves no sets, so fonts stay empty as they do
// natively without a face.
void load() {
    if (loaded) return;
    loaded = true;
    std::string path = platform::programFolder() + "fonts/glyphs.bin";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    std::uint8_t buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        file.insert(file.end(), buffer, buffer + n);
    std::fclose(f);
    std::size_t at = 8;
    if (file.size() < at ||
        std::string(file.begin(), file.begin() + 4) != std::string(bakedglyphs::Magic, 4) ||
        u16(4) != bakedglyphs::Version) {
        file.clear();
        return;
    }
    const int count = u16(6);
    for (int s = 0; s < count; ++s) {
        if (at + 6 > file.size()) break;
        BakedSet set{file[at], file[at + 1], file[at + 2], file[at + 3], {}};
        const int glyphs = u16(at + 4);
        at += 6;
        for (int g = 0; g < glyphs && at + 7 <= file.size(); ++g) {
            BakedGlyph b{static_cast<std::uint16_t>(u16(at)),
                         static_cast<std::int8_t>(file[at + 2]),
                         static_cast<std::int8_t>(file[at + 3]),
                         static_cast<std::int8_t>(file[at + 4]),
                         file[at + 5],
                         file[at + 6],
                         static_cast<std::uint32_t>(at + 7)};
            at += 7 + std::size_t{b.width} * b.rows;
            if (at > file.size()) break;
            set.glyphs.push_back(b);
        }
        sets.push_back(std::move(set));
    }
}

// The baked set of this weight nearest the height asked for.
const BakedSet* setFor(int pixelHeight, int weight) {
    load();
    const int bold = weight > 500 ? 1 : 0;
    const BakedSet* best = nullptr;
    for (const BakedSet& s : sets)
        if (s.bold == bold &&
            (!best || std::abs(s.height - pixelHeight) < std::abs(best->height - pixelHeight)))
            best = &s;
    return best;
}

const BakedGlyph* find(const BakedSet& s, std::uint32_t cp) {
    std::size_t low = 0, high = s.glyphs.size();
    while (low < high) {
        std::size_t mid = (low + high) / 2;
        if (s.glyphs[mid].cp < cp)
            low = mid + 1;
        else
            high = mid;
    }
    return low < s.glyphs.size() && s.glyphs[low].cp == cp ? &s.glyphs[low] : nullptr;
}

}  // namespace

struct FontFace {
    const BakedSet* set;
};

void keepGlyphs(bool) {}  // every glyph is already kept

void fontCreate(Font& font, Surface& dc, int pixelHeight, int weight) {
    fontFree(font);
    font.dc = &dc;
    font.turned = viewMode;
    if (pixelHeight > 0)
        if (const BakedSet* s = setFor(pixelHeight, weight)) font.fontHandle = new FontFace{s};
    measure(font, "ABC");
}

void fontFree(Font& font) {
    delete font.fontHandle;
    font.fontHandle = nullptr;
    font.extentX = font.extentY = 0;
}

GlyphView fontGlyph(const Font& font, std::uint32_t cp) {
    if (!font.fontHandle) return GlyphView{false, 0, 0, 0, 0, 0, 0, nullptr};
    const BakedSet& s = *font.fontHandle->set;
    const BakedGlyph* g = find(s, cp > 0xFFFF ? 0 : cp);
    if (!g) g = find(s, 0);  // the missing-glyph box, as the face draws it
    if (!g) return GlyphView{false, 0, 0, 0, 0, 0, 0, nullptr};
    return GlyphView{true, g->advance, g->left, g->top, g->width, g->rows, g->width, file.data() + g->offset};
}

int fontAscent(const Font& font) {
    return font.fontHandle ? font.fontHandle->set->ascent : 0;
}

int fontDescent(const Font& font) {
    return font.fontHandle ? font.fontHandle->set->descent : 0;
}
