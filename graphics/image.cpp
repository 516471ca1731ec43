// Image file decoding: the file is streamed to the decoder in 4096-byte reads and lands as 24-bit pixels.
#include "graphics/image.h"

#include <fcntl.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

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

Decoded decode(Surface& s, Feed& f, const DecodeOptions& options) {
    const Format format = formatOf(f);
    if ((format == Format::None && options.handheldFormats) || !rewind(f)) return Decoded::NotImage;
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
    free();
    if (!path) return false;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = decodeImageFile(*this, fd, DecodeOptions{}) == Decoded::Ok;
    ::close(fd);
    return ok;
}

bool Surface::loadImageFromMemory(const std::uint8_t* bytes, std::size_t size) {
    return decodeImage(*this, bytes, size, DecodeOptions{}) == Decoded::Ok;
}
