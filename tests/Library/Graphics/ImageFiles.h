// Image files built byte by byte, as the TGA and ".wii" formats lay them
// out, for the reader tests and the fuzz seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ImageFiles {

using Bytes = std::string;

// The header fields a test may vary; Tga() writes the remaining ones as 0. The defaults describe
// an uncompressed 1 x 1 true-colour image of 32 bits, so a test sets only what it is about.
struct TgaHeader
{
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 2;
    uint16_t colorMapLength = 0;
    uint8_t colorMapEntrySize = 0;
    uint16_t width = 1;
    uint16_t height = 1;
    uint8_t pixelDepth = 32;
    uint8_t descriptor = 0x28; // 8 alpha bits, top-left origin
};

// Appends the low bytes of value, least significant first: 640 in two bytes gives 0x80, 0x02.
// Higher bytes are dropped without notice.
inline void PutWord(Bytes& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += char((value >> (8 * i)) & 0xFF);
    }
}

// Gives the 18 header bytes followed by idLength filler bytes. The caller appends the colour map,
// if there is one, and then the pixels.
inline Bytes Tga(const TgaHeader& h)
{
    Bytes out;
    PutWord(out, h.idLength, 1);
    PutWord(out, h.colorMapType, 1);
    PutWord(out, h.imageType, 1);
    PutWord(out, 0, 2);
    PutWord(out, h.colorMapLength, 2);
    PutWord(out, h.colorMapEntrySize, 1);
    PutWord(out, 0, 2);
    PutWord(out, 0, 2);
    PutWord(out, h.width, 2);
    PutWord(out, h.height, 2);
    PutWord(out, h.pixelDepth, 1);
    PutWord(out, h.descriptor, 1);
    out += Bytes(h.idLength, 'i');
    return out;
}

// Run-length packets over values of valueBytes each, runs where values
// repeat, literal packets elsewhere; packets cross rows freely.
inline Bytes RunLength(const Bytes& values, size_t valueBytes)
{
    // Bytes left over after the last whole value are ignored.
    const size_t count = values.size() / valueBytes;
    const auto value = [&](size_t i) { return values.substr(i * valueBytes, valueBytes); };
    Bytes out;
    size_t i = 0;
    while (i < count) {
        size_t run = 1;
        while (i + run < count && run < 128 && value(i + run) == value(i)) {
            ++run;
        }
        if (run > 1) {
            // The top bit marks a run and the low seven bits hold its length less one, so 128 is
            // the longest run and four equal values start with 0x83.
            out += char(0x80 | (run - 1));
            out += value(i);
        } else {
            size_t literal = 1;
            // A literal stops before a value that equals its successor, leaving that pair to the
            // next run. For a a b c c the packets are 0x81 a, 0x00 b, 0x81 c.
            while (i + literal < count && literal < 128
                && (i + literal + 1 >= count || value(i + literal) != value(i + literal + 1))) {
                ++literal;
            }
            out += char(literal - 1);
            out += values.substr(i * valueBytes, literal * valueBytes);
            run = literal;
        }
        i += run;
    }
    return out;
}

struct WiiHeader
{
    uint8_t useAlpha = 1;
    uint16_t width = 1;
    uint16_t height = 1;
    uint8_t format = 4;
    uint8_t bpp = 32;
    uint8_t flags = 0;
    uint16_t paletteColorCount = 0;
};

// Gives the 19 header bytes, low byte first. Pixels come next and the palette after them, both
// appended by the caller.
inline Bytes Wii(const WiiHeader& h)
{
    Bytes out;
    PutWord(out, 0x20494957, 4);
    PutWord(out, 1, 1);
    PutWord(out, h.useAlpha, 1);
    PutWord(out, h.width, 2);
    PutWord(out, h.height, 2);
    PutWord(out, h.format, 1);
    PutWord(out, h.bpp, 1);
    PutWord(out, h.flags, 1);
    PutWord(out, 0, 4);
    PutWord(out, h.paletteColorCount, 2);
    return out;
}

inline std::vector<uint8_t> AsVector(const Bytes& bytes)
{
    return { bytes.begin(), bytes.end() };
}

} // namespace ImageFiles
