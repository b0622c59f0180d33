#!/usr/bin/env python3
"""Reads an xwd dump of a 24-bit TrueColor X screen (what xwd -root makes of
an Xvfb screen), with nothing beyond Python itself.
Usage: xwd2png.py IN.xwd OUT.png       writes the screen as a PNG
       xwd2png.py --crc IN.xwd X Y W H  prints a checksum of that rectangle,
                                        so two dumps can be compared there"""
import struct
import sys
import zlib


def read_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, _version, _format, _depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14:17]
    colormap_entries = fields[19]
    if bits_per_pixel != 32:
        sys.exit(f"xwd2png: {bits_per_pixel} bits per pixel, only 32 are read")
    pixels = data[header_size + colormap_entries * 12:]
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift(m) for m in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line: y * bytes_per_line + width * 4]
        values = struct.unpack(f"{order}{width}I", line)
        row = bytearray(width * 3)
        for x, v in enumerate(values):
            row[x * 3] = (v >> shifts[0]) & 0xFF
            row[x * 3 + 1] = (v >> shifts[1]) & 0xFF
            row[x * 3 + 2] = (v >> shifts[2]) & 0xFF
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def rectangle_checksum(path, x, y, w, h):
    with open(path, "rb") as f:
        _, _, rows = read_xwd(f.read())
    return zlib.crc32(b"".join(row[x * 3:(x + w) * 3] for row in rows[y:y + h]))


if __name__ == "__main__":
    if sys.argv[1] == "--crc":
        print(rectangle_checksum(sys.argv[2], *map(int, sys.argv[3:7])))
    else:
        with open(sys.argv[1], "rb") as f:
            write_png(sys.argv[2], *read_xwd(f.read()))
