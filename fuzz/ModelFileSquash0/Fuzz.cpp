// Feeds arbitrary stored data to the Squash0 decoder, whole sections and
// single chunks.
#include "DecompressionFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzDecompression(SinewSquash0Compression, data, size);
}
