// PNG encoding with fixed settings (the same bytes every run), image decoding, and whole-file I/O.
#include "tools/cardkit/png_io.h"

#include <stb_image_write.h>

#include <cstdio>
#include <memory>

namespace cardkit {

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

Bytes encodePng(const Surface& image) {
    stbi_write_png_compression_level = 9;
    stbi_write_force_png_filter = -1;
    Bytes rgbBytes(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixels + y * image.stride + 3 * x;
            std::uint8_t* d = rgbBytes.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 3;
            d[0] = p[2];
            d[1] = p[1];
            d[2] = p[0];
        }
    Bytes out;
    stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 3, rgbBytes.data(), image.width * 3);
    return out;
}

std::optional<Surface> decodeImage(const Bytes& bytes) {
    Surface out;
    if (::decodeImage(out, bytes.data(), bytes.size(), ToolDecoding) != Decoded::Ok) return std::nullopt;
    return out;
}

std::optional<Bytes> readFile(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) return std::nullopt;
    Bytes out;
    std::uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.insert(out.end(), buf, buf + n);
    if (std::ferror(f.get())) return std::nullopt;
    return out;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool writePng(const std::string& path, const Surface& image) { return writeFile(path, encodePng(image)); }

}  // namespace cardkit
