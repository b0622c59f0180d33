// Helpers of the compression tests: a log capture and the test corpus.
#pragma once

#include "tests/ModelFile/Support/CompressionSamples.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <cstdint>
#include <string>
#include <vector>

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

// Empty, one byte, text, random, repetitive, a 1 MB model-like buffer and a
// period of 3 bytes.
const std::vector<CorpusEntry>& Corpus();
