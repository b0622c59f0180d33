#include "CompressionTestSupport.h"

#include "ModelFile/Compression/Squash1Compressor.h"

#include <cstring>

namespace {

uint32_t NextRandom(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

} // namespace

std::vector<std::string> CompressionTest::CompressorErrors() const
{
    std::vector<std::string> errors;
    for (const LoggedMessage& message : Messages()) {
        if (message.type == SinewErrorLogMessage && message.origin == SinewCompressorLogMessage)
            errors.push_back(message.text);
    }
    return errors;
}

Bytes RandomBytes(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(NextRandom(seed));
    return bytes;
}

Bytes TextBytes(size_t size, uint32_t seed)
{
    static const char* const kWords[] = { "horse", "stall", "paddock", "vet", "bandage", "the", "and", "Skeleton",
        "Mesh", "Material", "of", "saddle", "bridle", "treatment", "clinic", "hamster", "budgie", "dog" };
    Bytes bytes;
    while (bytes.size() < size) {
        const char* word = kWords[NextRandom(seed) % (sizeof(kWords) / sizeof(kWords[0]))];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
        bytes.push_back(NextRandom(seed) % 11 == 0 ? '\n' : ' ');
    }
    bytes.resize(size);
    return bytes;
}

Bytes ModelLikeBytes(size_t size, uint32_t seed)
{
    Bytes bytes;
    float position[3] = { 0, 0, 0 };
    uint32_t index = 0;
    while (bytes.size() < size) {
        for (float& p : position)
            p += static_cast<float>(NextRandom(seed) % 200) / 1000.0f - 0.1f;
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

const std::vector<CorpusEntry>& Corpus()
{
    static const std::vector<CorpusEntry> corpus = [] {
        Bytes repetitive;
        Bytes shortPeriod;
        for (int i = 0; i < 5000; ++i) {
            repetitive.push_back(static_cast<uint8_t>("abcabcabd"[i % 9]));
            shortPeriod.push_back(static_cast<uint8_t>("xyz"[i % 3]));
        }
        return std::vector<CorpusEntry> {
            { "empty", {} },
            { "one byte", { 0x5A } },
            { "text", TextBytes(20000, 1) },
            { "random", RandomBytes(20000, 2) },
            { "repetitive", repetitive },
            { "1 MB model-like", ModelLikeBytes(1 << 20, 3) },
            // Every match at distance 3: the window is below 4, so the
            // distance alphabets shrink to the window.
            { "period 3", shortPeriod },
        };
    }();
    return corpus;
}

Bytes Squash1Compress(const std::vector<Bytes>& parts, bool byteReversed)
{
    size_t total = 0;
    for (const Bytes& part : parts)
        total += part.size();
    Squash1Compressor* compressor
        = SinewSquash1BeginSimple(static_cast<int32_t>(total), static_cast<int32_t>(parts.size()));
    EXPECT_NE(compressor, nullptr);
    for (const Bytes& part : parts)
        EXPECT_TRUE(SinewSquash1Compress(compressor, static_cast<int32_t>(part.size()), part.data()));
    void* buffer = nullptr;
    const int32_t size = SinewSquash1End(compressor, &buffer, byteReversed);
    const auto* begin = static_cast<const uint8_t*>(buffer);
    Bytes stored(begin, begin + size);
    SinewSquash1FreeSimple(compressor);
    return stored;
}
