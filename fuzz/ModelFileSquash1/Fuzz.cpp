// Feeds arbitrary stored data to the Squash1 decoder, whole sections and
// single chunks.
#include "fuzz/ModelFileSquash0/DecompressionFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzDecompression(SinewSquash1Compression, data, size);
}
