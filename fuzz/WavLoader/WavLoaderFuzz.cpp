// A WAV file from bytes; when it decodes, every byte of its PCM is read and
// its counts must agree, so a size that reaches past the file shows up.
#include "Library/Audio/WavLoader.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT_MAX)
        return 0;
    SampleData record;
    if (WavLoader::Decode(data, static_cast<int>(size), "fuzz.wav", record)) {
        unsigned sum = 0;
        for (int i = 0; i < record.bytes; ++i)
            sum += record.data[i];
        volatile unsigned sink = sum;
        (void)sink;
        const int blockAlign = record.channels * record.bits / 8;
        if (blockAlign <= 0 || record.frames * blockAlign != record.bytes || record.bytes <= 0)
            std::abort();
    }
    std::free(record.data);
    return 0;
}
