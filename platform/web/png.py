#!/usr/bin/env python3
"""8-bit RGB and RGBA PNG files read and written in plain Python; run as a program it scales the
program's logo by whole steps into one of the page's icons (png.py LOGO OUT SIZE)."""
import struct
import sys
import zlib


def read_png(path):
    """Width, height and rows of (r, g, b) tuples."""
    return decode_png(open(path, 'rb').read(), path)


def decode_png(data, path='PNG'):
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    at, idat, width, height = 8, b'', 0, 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour in (2, 6), 'only 8-bit RGB or RGBA'
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def write_png(path, rows):
    """Writes rows of (r, g, b) tuples as an RGB PNG."""
    height, width = len(rows), len(rows[0])
    raw = b''.join(b'\0' + bytes(v for px in row for v in px) for row in rows)
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    logo, out, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
    w, h, rows = read_png(logo)
    step = size // w
    pad = (size - w * step) // 2
    background = rows[0][0]
    canvas = [[background] * size for _ in range(size)]
    for y in range(h * step):
        for x in range(w * step):
            canvas[pad + y][pad + x] = rows[y // step][x // step]
    write_png(out, canvas)


if __name__ == '__main__':
    main()
