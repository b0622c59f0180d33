// The decoded sound of one file (or the format of a stream): what a loader
// fills and the sample manager's cache keeps.
//
// data is interleaved little-endian PCM from std::malloc; whoever holds the
// record frees it with std::free (the cache, once the record is entered
// there). A failed load leaves the record zeroed.
#pragma once

#include <cstdint>

struct SampleData
{
    int rate = 0; // sample frames per second
    int bits = 0; // per value: 8 or 16
    int channels = 0;
    int frames = 0; // bytes / (bits / 8) / channels; 0 for a stream
    uint8_t* data = nullptr;
    int bytes = 0; // 0 for a stream

    // Seconds of sound; 0 for a record without a format.
    float Duration() const;
};
