// Where a file compressor sends its output: the least it needs of a file
// writer, which is to append bytes. A writer reports a failed write with
// false; the compressor then fails too.
#pragma once

#include <cstdint>

struct SinewCompressionWriter
{
    bool (*Write)(SinewCompressionWriter* writer, int32_t size, const void* data);
};
