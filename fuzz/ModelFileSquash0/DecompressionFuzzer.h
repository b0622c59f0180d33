// The input layout both Squash fuzz targets share, and the entry they run.
//
// An input is a six-byte header and the stored data: flags (bit 0 byte
// reversed, bit 1 one chunk instead of a section in three parts), the
// expanded size (16 bits, little-endian), and the shares of the expanded size
// (out of 255) at which the first and the rest of the section end. The
// stored data is copied into a buffer with the reader's padding after it, as
// the file reader hands it over.
#pragma once

#include "ModelFile/Api/SinewCompression.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kFuzzHeaderBytes = 6;

struct FuzzSection
{
    bool byteReversed;
    bool chunk;
    int32_t expandedSize;
    uint8_t stop0Share;
    uint8_t stop1Share;

    int32_t Stop0() const { return expandedSize * stop0Share / 255; }
    int32_t Stop1() const { return Stop0() + (expandedSize - Stop0()) * stop1Share / 255; }
};

inline std::vector<uint8_t> PackFuzzInput(const FuzzSection& section, const std::vector<uint8_t>& stored)
{
    std::vector<uint8_t> input = { static_cast<uint8_t>((section.byteReversed ? 1 : 0) | (section.chunk ? 2 : 0)),
        static_cast<uint8_t>(section.expandedSize), static_cast<uint8_t>(section.expandedSize >> 8), section.stop0Share,
        section.stop1Share, 0 };
    input.insert(input.end(), stored.begin(), stored.end());
    return input;
}

inline int FuzzDecompression(SinewCompression compression, const uint8_t* data, size_t size)
{
    if (size < kFuzzHeaderBytes)
        return 0;
    const FuzzSection section = { (data[0] & 1) != 0, (data[0] & 2) != 0, data[1] | (data[2] << 8), data[3], data[4] };
    std::vector<uint8_t> stored(data + kFuzzHeaderBytes, data + size);
    const int32_t storedSize = static_cast<int32_t>(stored.size());
    stored.resize(stored.size() + SinewGetCompressedBytesPaddingSize(compression));
    std::vector<uint8_t> destination(static_cast<size_t>(section.expandedSize));
    if (section.chunk) {
        SinewDecompressDataChunk(
            compression, section.byteReversed, storedSize, stored.data(), section.expandedSize, destination.data());
    } else {
        SinewDecompressData(compression, section.byteReversed, storedSize, stored.data(), section.Stop0(),
            section.Stop1(), section.expandedSize, destination.data());
    }
    return 0;
}
