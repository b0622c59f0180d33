// Sample section data for the compression tests, the benchmarks and the
// seed tool: deterministic bytes like those of a model file, and their
// Squash1 stored form from the library's compressor.
#pragma once

#include "ModelFile/Api/SinewCompression.h"

#include <cstdint>
#include <cstring>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace compressionsamples {

inline uint32_t NextRandom(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

} // namespace compressionsamples

// Deterministic pseudo-random bytes.
inline Bytes RandomBytes(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(compressionsamples::NextRandom(seed));
    return bytes;
}

// Words drawn from a small vocabulary, like the names and strings of a file.
inline Bytes TextBytes(size_t size, uint32_t seed)
{
    static const char* const kWords[] = { "horse", "stall", "paddock", "vet", "bandage", "the", "and", "Skeleton",
        "Mesh", "Material", "of", "saddle", "bridle", "treatment", "clinic", "hamster", "budgie", "dog" };
    Bytes bytes;
    while (bytes.size() < size) {
        const char* word = kWords[compressionsamples::NextRandom(seed) % (sizeof(kWords) / sizeof(kWords[0]))];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
        bytes.push_back(compressionsamples::NextRandom(seed) % 11 == 0 ? '\n' : ' ');
    }
    bytes.resize(size);
    return bytes;
}

// Vertex-like records: floats that vary slowly, indexes, padding.
inline Bytes ModelLikeBytes(size_t size, uint32_t seed)
{
    Bytes bytes;
    float position[3] = { 0, 0, 0 };
    uint32_t index = 0;
    while (bytes.size() < size) {
        for (float& p : position)
            p += static_cast<float>(compressionsamples::NextRandom(seed) % 200) / 1000.0f - 0.1f;
        const float normal[3] = { 0.0f, 1.0f, 0.0f };
        const uint16_t indexes[2] = { static_cast<uint16_t>(index), static_cast<uint16_t>(index + 1) };
        ++index;
        const auto append = [&bytes](const void* data, size_t count) {
            const auto* begin = static_cast<const uint8_t*>(data);
            bytes.insert(bytes.end(), begin, begin + count);
        };
        append(position, sizeof(position));
        append(normal, sizeof(normal));
        append(indexes, sizeof(indexes));
    }
    bytes.resize(size);
    return bytes;
}

// Squash1 stored data for the parts (each a chunk), byte-reversed on
// request; empty when the compressor refuses them.
inline Bytes Squash1Compress(const std::vector<Bytes>& parts, bool byteReversed = false)
{
    size_t total = 0;
    for (const Bytes& part : parts)
        total += part.size();
    SinewSquash1Compressor* compressor
        = SinewSquash1BeginSimple(static_cast<int32_t>(total), static_cast<int32_t>(parts.size()));
    bool compressed = compressor != nullptr;
    for (const Bytes& part : parts)
        compressed = compressed && SinewSquash1Compress(compressor, static_cast<int32_t>(part.size()), part.data());
    void* buffer = nullptr;
    const int32_t size = compressed ? SinewSquash1End(compressor, &buffer, byteReversed) : 0;
    const auto* begin = static_cast<const uint8_t*>(buffer);
    Bytes stored = buffer ? Bytes(begin, begin + size) : Bytes();
    SinewSquash1FreeSimple(compressor);
    return stored;
}
