// SPDX-License-Identifier: GPL-3.0-or-later
// Image file decoding for the game and the card tools: one decoder, what differs between them given as
// options.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/surface.h"

// The game's own reading (Surface::loadImage) is the default: alpha dropped, at most 1000 x 1000,
// only the four formats the handheld read. The card tools lay transparent pixels over black, the
// colour the table's OR-drawing treats as nothing, and read any size and any format stb knows.
struct DecodeOptions {
    bool alphaOverBlack = false;  // each channel * alpha / 255; otherwise alpha is ignored
    int largestSide = 1000;       // a wider or higher image is refused from its header; 0: no limit
    bool handheldFormats = true;  // PNG, BMP, GIF and JPEG only
};

enum class Decoded { Ok, NotImage, TooLarge };

// Decodes the image file in bytes into s, which is freed first; anything but Ok leaves s empty.
Decoded decodeImage(Surface& s, const std::uint8_t* bytes, std::size_t size, const DecodeOptions& options);
// The same from an open file descriptor, read in 4096-byte pieces, never whole.
Decoded decodeImageFile(Surface& s, int fd, const DecodeOptions& options);
// Reads an image file of the program's own (any size up to 16384 a side) a row at a time, so that a
// large picture is never held whole: start(width, height) first, then row(y, pixels) for each row from
// the top (24-bit blue, green, red), until either returns false. False when the file cannot be read,
// is no image or was cut short; true when every row was given or a callback stopped early.
struct RowReader {
    virtual bool start(int width, int height) = 0;
    virtual bool row(int y, const std::uint8_t* pixels) = 0;
    virtual ~RowReader() = default;
};
bool readImageRows(const char* path, RowReader& reader);
// The width and height an image file's header gives, nothing decoded; false when it is no image.
bool imageFileSize(const char* path, int& width, int& height);
