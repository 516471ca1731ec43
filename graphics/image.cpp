// SPDX-License-Identifier: GPL-3.0-or-later
// Image file decoding: the file is streamed to the decoder in 4096-byte reads and lands as 24-bit pixels.
#include "graphics/image.h"

#include <fcntl.h>
#include <stb_image.h>
#if TARVIK_LIBPNG
#include <png.h>

#include <csetjmp>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr int ReadBufferSize = 4096;

// The decoder's data source: the open file and one 4096-byte read buffer, never the whole file; or
// bytes already in memory (a block that could not go to the scratch file), taken in the same pieces.
struct Feed {
    int fd = -1;
    const unsigned char* memory = nullptr;
    std::size_t memorySize = 0, memoryAt = 0;
    unsigned char buffer[ReadBufferSize];
    int filled = 0;
    int used = 0;
    bool atEnd = false;
};

ssize_t readSome(Feed& f) {
    if (f.memory) {
        std::size_t n = std::min<std::size_t>(ReadBufferSize, f.memorySize - f.memoryAt);
        std::memcpy(f.buffer, f.memory + f.memoryAt, n);
        f.memoryAt += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t n;
    do n = ::read(f.fd, f.buffer, ReadBufferSize);
    while (n < 0 && errno == EINTR);
    return n;
}

bool refill(Feed& f) {
    if (f.atEnd) return false;
    ssize_t n = readSome(f);
    if (n <= 0) {
        f.atEnd = true;
        f.filled = f.used = 0;
        return false;
    }
    f.filled = static_cast<int>(n);
    f.used = 0;
    return true;
}

int feedRead(void* user, char* data, int size) {
    auto& f = *static_cast<Feed*>(user);
    int given = 0;
    while (given < size) {
        if (f.used == f.filled && !refill(f)) break;
        int n = std::min(size - given, f.filled - f.used);
        std::memcpy(data + given, f.buffer + f.used, static_cast<std::size_t>(n));
        f.used += n;
        given += n;
    }
    return given;
}

void feedSkip(void* user, int n) {
    auto& f = *static_cast<Feed*>(user);
    if (n < 0) {
        // Backwards only within what is buffered; the decoders never ask for more.
        int back = std::min(-n, f.used);
        f.used -= back;
        return;
    }
    while (n > 0) {
        if (f.used == f.filled && !refill(f)) return;
        int k = std::min(n, f.filled - f.used);
        f.used += k;
        n -= k;
    }
}

int feedEof(void* user) {
    auto& f = *static_cast<Feed*>(user);
    if (f.used < f.filled) return 0;
    return refill(f) ? 0 : 1;
}

const stbi_io_callbacks callbacks = {feedRead, feedSkip, feedEof};

bool rewind(Feed& f) {
    if (f.memory)
        f.memoryAt = 0;
    else if (::lseek(f.fd, 0, SEEK_SET) != 0)
        return false;
    f.filled = f.used = 0;
    f.atEnd = false;
    return true;
}

enum class Format { None, Png, Bmp, Gif, Jpeg };

// The formats the handheld's decoder read, and ours: PNG, BMP, GIF, JPEG.
Format formatOf(Feed& f) {
    unsigned char head[8] = {};
    int n = feedRead(&f, reinterpret_cast<char*>(head), 8);
    if (n >= 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) return Format::Png;
    if (n >= 2 && head[0] == 'B' && head[1] == 'M') return Format::Bmp;
    if (n >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0)) return Format::Gif;
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return Format::Jpeg;
    return Format::None;
}

#if TARVIK_LIBPNG
// PNG through libpng (already mapped for the text layer's fonts): its inflate and row filters cost a
// fraction of stb's, which counts at start, when the decks, frames and backs are decoded. Only the
// game's reading takes this path, and only for the kinds whose 8-bit RGB both decoders give alike:
// 8-bit RGB, RGBA, grey and grey with alpha, and palettes of any depth; alpha and transparency are
// dropped, as stb drops them. Anything else, or any file libpng stops on, goes to stb as before, so no
// picture changes.
constexpr int PngLargestSide = 1000;
png_bytep pngRows[PngLargestSide];

void pngRead(png_structp png, png_bytep data, png_size_t size) {
    auto* f = static_cast<Feed*>(png_get_io_ptr(png));
    if (static_cast<png_size_t>(feedRead(f, reinterpret_cast<char*>(data), static_cast<int>(size))) != size)
        png_error(png, "short file");
}

void pngQuiet(png_structp, png_const_charp) {}

enum class PngResult { Decoded, TooLarge, NoMemory, Elsewhere };

// rows < 0: the whole image; else at least its top rows rows (the others may stay black).
PngResult decodePng(Surface& s, Feed& f, int largest, int rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngQuiet, pngQuiet);
    if (!png) return PngResult::Elsewhere;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngResult::Elsewhere;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        s.free();
        return PngResult::Elsewhere;
    }
    // stb checks neither the chunks' CRCs nor the stream's Adler-32: neither does this path, so both
    // read the same files, and the checksums' cost is saved.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_read_fn(png, &f, pngRead);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    PngResult result = PngResult::Elsewhere;
    if (w == 0 || h == 0) {
        result = PngResult::Elsewhere;
    } else if (w > static_cast<png_uint_32>(largest) || h > static_cast<png_uint_32>(largest)) {
        result = PngResult::TooLarge;
    } else if (type == PNG_COLOR_TYPE_PALETTE || depth == 8) {
        if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        png_set_strip_alpha(png);
        png_set_bgr(png);
        const bool interlaced = png_set_interlace_handling(png) > 1;
        png_read_update_info(png, info);
        s.create(static_cast<int>(w), static_cast<int>(h));
        if (s.empty()) {
            result = PngResult::NoMemory;
        } else if (png_get_rowbytes(png, info) == 3 * w) {
            for (png_uint_32 y = 0; y < h; ++y) pngRows[y] = s.pixels + y * static_cast<std::size_t>(s.stride);
            // The top rows alone when that is all that is asked; interlaced rows only come whole.
            if (!interlaced && rows >= 0 && static_cast<png_uint_32>(rows) < h)
                for (int y = 0; y < rows; ++y) png_read_row(png, pngRows[y], nullptr);
            else
                png_read_image(png, pngRows);
            result = PngResult::Decoded;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (result != PngResult::Decoded) s.free();
    return result;
}
#endif

Decoded decode(Surface& s, Feed& f, const DecodeOptions& options, int rows = -1) {
    const Format format = formatOf(f);
    if ((format == Format::None && options.handheldFormats) || !rewind(f)) return Decoded::NotImage;
#if TARVIK_LIBPNG
    if (format == Format::Png && !options.alphaOverBlack && options.largestSide > 0 &&
        options.largestSide <= PngLargestSide) {
        const PngResult png = decodePng(s, f, options.largestSide, rows);
        if (png == PngResult::Decoded) return Decoded::Ok;
        if (png == PngResult::TooLarge) return Decoded::TooLarge;
        if (png == PngResult::NoMemory || !rewind(f)) return Decoded::NotImage;
    }
#else
    (void)rows;
#endif
    int w = 0, h = 0, comp = 0;
    // Sizes come from the header before any pixel is decoded: large images are refused here.
    if (!stbi_info_from_callbacks(&callbacks, &f, &w, &h, &comp)) return Decoded::NotImage;
    const int largest = options.largestSide > 0 ? options.largestSide : INT32_MAX;
    // A bitmap stored from the top row down gives its height negated; the decoder reads it like any.
    if (format == Format::Bmp && h < 0 && h >= -largest) h = -h;
    if (w <= 0 || h <= 0) return Decoded::NotImage;
    if (w > largest || h > largest) return Decoded::TooLarge;
    if (!rewind(f)) return Decoded::NotImage;
    const int channels = options.alphaOverBlack ? 4 : 3;
    int dw = 0, dh = 0;
    unsigned char* data = stbi_load_from_callbacks(&callbacks, &f, &dw, &dh, &comp, channels);
    if (!data) return Decoded::NotImage;
    if (dw != w || dh != h) {
        stbi_image_free(data);
        return Decoded::NotImage;
    }
    s.create(w, h);
    if (s.empty()) {
        stbi_image_free(data);
        return Decoded::NotImage;
    }
    for (int y = 0; y < h; ++y) {
        const unsigned char* p = data + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * channels;
        std::uint8_t* d = s.pixels + y * s.stride;
        for (int x = 0; x < w; ++x, p += channels, d += 3) {
            if (channels == 3) {
                d[0] = p[2];
                d[1] = p[1];
                d[2] = p[0];
                continue;
            }
            const int a = p[3];
            d[0] = static_cast<std::uint8_t>(p[2] * a / 255);
            d[1] = static_cast<std::uint8_t>(p[1] * a / 255);
            d[2] = static_cast<std::uint8_t>(p[0] * a / 255);
        }
    }
    stbi_image_free(data);
    return Decoded::Ok;
}

// One decode at a time; the feed with its buffer is kept off the stack.
Feed feed;

}  // namespace

Decoded decodeImage(Surface& s, const std::uint8_t* bytes, std::size_t size, const DecodeOptions& options) {
    s.free();
    if (!bytes) return Decoded::NotImage;
    feed = Feed{};
    feed.memory = bytes;
    feed.memorySize = size;
    Decoded result = decode(s, feed, options);
    if (result != Decoded::Ok) s.free();
    return result;
}

Decoded decodeImageFile(Surface& s, int fd, const DecodeOptions& options) {
    s.free();
    feed = Feed{};
    feed.fd = fd;
    Decoded result = decode(s, feed, options);
    if (result != Decoded::Ok) s.free();
    return result;
}

bool Surface::loadImage(const char* path) {
    return loadImageTop(path, -1);
}

bool Surface::loadImageTop(const char* path, int rows) {
    free();
    if (!path) return false;
    int fd = platform::openRegularFile(path);
    if (fd < 0) return false;
    feed = Feed{};
    feed.fd = fd;
    const bool ok = decode(*this, feed, DecodeOptions{}, rows) == Decoded::Ok;
    ::close(fd);
    if (!ok) free();
    return ok;
}

namespace {

constexpr int LargestOwnSide = 16384;

#if TARVIK_LIBPNG
// What a row read stopped on, for the caller to tell a callback's stop from a broken file.
enum class RowsEnd { All, Stopped, Broken };

// The row being read; outside the function, so that nothing libpng may jump over changes in its frame.
std::vector<std::uint8_t> line;

RowsEnd readPngRows(Feed& f, RowReader& reader) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngQuiet, pngQuiet);
    if (!png) return RowsEnd::Broken;
    png_infop info = png_create_info_struct(png);
    // Volatile: kept across the jump back from a libpng error.
    volatile RowsEnd end = RowsEnd::Broken;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_set_read_fn(png, &f, pngRead);
        png_read_info(png, info);
        const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
        const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
        const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
        if (w > 0 && h > 0 && w <= LargestOwnSide && h <= LargestOwnSide && depth == 8 && !interlaced &&
            (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA)) {
            png_set_strip_alpha(png);
            png_set_bgr(png);
            png_read_update_info(png, info);
            if (png_get_rowbytes(png, info) == 3 * w) {
                line.resize(3 * static_cast<std::size_t>(w));
                end = reader.start(static_cast<int>(w), static_cast<int>(h)) ? RowsEnd::All : RowsEnd::Stopped;
                for (png_uint_32 y = 0; y < h && end == RowsEnd::All; ++y) {
                    png_read_row(png, line.data(), nullptr);
                    if (!reader.row(static_cast<int>(y), line.data())) end = RowsEnd::Stopped;
                }
            }
        }
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    line.clear();
    line.shrink_to_fit();
    return end;
}
#endif

}  // namespace

bool readImageRows(const char* path, RowReader& reader) {
    if (!path) return false;
    const int fd = platform::openRegularFile(path);
    if (fd < 0) return false;
    feed = Feed{};
    feed.fd = fd;
    bool ok = false;
#if TARVIK_LIBPNG
    const RowsEnd end = readPngRows(feed, reader);
    ok = end != RowsEnd::Broken;
#else
    // Without libpng the picture is decoded whole, then handed over a row at a time.
    Surface whole;
    if (decode(whole, feed, DecodeOptions{false, LargestOwnSide, true}) == Decoded::Ok) {
        ok = true;
        if (reader.start(whole.width, whole.height))
            for (int y = 0; y < whole.height; ++y)
                if (!reader.row(y, whole.pixels + static_cast<std::ptrdiff_t>(y) * whole.stride)) break;
    }
#endif
    ::close(fd);
    return ok;
}

bool imageFileSize(const char* path, int& width, int& height) {
    width = height = 0;
    std::FILE* f = platform::openRegularStream(path);
    if (!f) return false;
    int comp = 0;
    const bool known = stbi_info_from_file(f, &width, &height, &comp) != 0;
    std::fclose(f);
    return known;
}

bool Surface::loadImageFromMemory(const std::uint8_t* bytes, std::size_t size) {
    return decodeImage(*this, bytes, size, DecodeOptions{}) == Decoded::Ok;
}
