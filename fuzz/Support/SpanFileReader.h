// A model-library file reader over bytes in memory, made the way an
// application makes its own readers: a record that begins with
// SinewFileReader, initialised with the application's close and read
// callbacks. Each read hands over at most what lies in the span.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

struct SpanFileReader
{
    SinewFileReader base;
    const uint8_t* data;
    int32_t size;

    SpanFileReader(const uint8_t* bytes, int32_t byteCount)
        : base()
        , data(bytes)
        , size(byteCount)
    {
        SinewInitializeFileReader(__FILE__, __LINE__, Close, ReadAtMost, &base);
    }

    SinewFileReader* Reader() { return &base; }

private:
    // The record lives on the caller's stack; closing it frees nothing.
    static void Close(const char*, int32_t, SinewFileReader*) { }

    static int32_t ReadAtMost(
        const char*, int32_t, SinewFileReader* reader, int32_t position, int32_t byteCount, void* destination)
    {
        const auto* self = reinterpret_cast<const SpanFileReader*>(reader);
        if (position < 0 || byteCount <= 0 || position >= self->size)
            return 0;
        const int32_t count = std::min(byteCount, self->size - position);
        std::memcpy(destination, self->data + position, size_t(count));
        return count;
    }
};
