// Helpers of the compression tests: a log capture, the test corpus, and the
// round trips through the library's Squash1 compressor.
#pragma once

#include "tests/ModelFile/Support/LogCapture.h"

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

class CompressionTest : public SinewLogCapture
{
protected:
    // Error lines of origin Compressor logged since the test began.
    std::vector<std::string> CompressorErrors() const;
};

struct CorpusEntry
{
    const char* name;
    Bytes bytes;
};

// Deterministic pseudo-random bytes.
Bytes RandomBytes(size_t size, uint32_t seed);
// Words drawn from a small vocabulary, like the names and strings of a file.
Bytes TextBytes(size_t size, uint32_t seed);
// Vertex-like records: floats that vary slowly, indexes, padding.
Bytes ModelLikeBytes(size_t size, uint32_t seed);

// Empty, one byte, text, random, repetitive, a 1 MB model-like buffer and a
// period of 3 bytes.
const std::vector<CorpusEntry>& Corpus();

// Squash1 stored data for the parts (each a chunk), byte-reversed on request.
Bytes Squash1Compress(const std::vector<Bytes>& parts, bool byteReversed = false);
