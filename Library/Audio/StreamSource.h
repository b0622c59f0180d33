// StreamSource: where a streamed sound's PCM comes from, piece by piece.
//
// Source classes register by name in StreamSourceFactory from a static
// initialiser ("OggStream"); the sample manager makes one of each in
// registry order and keeps the first whose CanOpen takes the file. Open
// fills the format (rate, bits, channels; no frames, no data) and may fail,
// leaving it zeroed. Refill writes at most bytes bytes and answers how many
// it wrote, 0 when it has nothing now (end of the data, or an error).
//
// Threads: CanOpen and Open on the main thread; Refill, Rewind and IsEof
// on whichever thread refills the stream, one call at a time.
#pragma once

#include "Library/Audio/SampleData.h"
#include "Library/Core/Base/Factory.h"

class StreamSource
{
public:
    virtual ~StreamSource() = default;
    virtual bool CanOpen(const char* fileName) = 0;
    virtual bool Open(const char* fileName, SampleData& format) = 0;
    virtual bool Close() = 0;
    virtual int Refill(void* buffer, int bytes) = 0;
    // Back to the start of the data; nothing in a source that cannot.
    virtual void Rewind() { }
    virtual bool IsEof() = 0;
};

using StreamSourceFactory = Factory<StreamSource>;
