// Squash1 compression: writes the stream that Squash1 decompression reads,
// one chunk (one part of a section) at a time.
//
// The compressor lives in one block: its state, the models, the match
// finder's tables and an output buffer of 9/8 of the expected input plus the
// parameter sets. Output that would not fit that buffer is not written: the
// chunk reports false, End returns size 0 and no buffer, and the caller
// stores the data plainly instead. Every chunk's parameter set is chosen from
// the chunk itself, so the decoder's models never need more room than the
// parameters give them.
#pragma once

#include "ModelFile/Api/SinewExport.h"

#include <cstdint>

class Squash1Compressor;

// Begins a stream for chunkCount chunks of about expectedInputSize bytes in
// all; null (with a log line) for impossible sizes or when memory is short.
SINEW_API Squash1Compressor* SinewSquash1BeginSimple(int32_t expectedInputSize, int32_t chunkCount);

// Compresses the data as the next chunk. False when there is no chunk slot
// left or the output no longer fits its buffer.
SINEW_API bool SinewSquash1Compress(Squash1Compressor* compressor, int32_t size, const void* data);

// Finishes the stream and hands out the buffer (owned by the compressor) and
// its size: the parameter sets, with every word reversed when byteReversed is
// set, then the coded stream. 0 and a null buffer when the output overflowed
// (or there is no compressor).
SINEW_API int32_t SinewSquash1End(Squash1Compressor* compressor, void** buffer, bool byteReversed);

SINEW_API void SinewSquash1FreeSimple(Squash1Compressor* compressor);

// Bytes an input buffer is expected to have beyond its data. This compressor
// never reads them; they are kept for callers that size buffers by it.
SINEW_API int32_t SinewGetSquash1CompressBufferPaddingSize();
