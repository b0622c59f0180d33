// OggStream: an Ogg Vorbis file decoded piece by piece as 16-bit PCM.
//
// Open reads the whole file into memory and hands it to the Vorbis decoder
// as the initial data of a stream without a file, so refills decode from
// memory and never touch the disk (they run on the timer thread). At the
// end of the file Refill answers 0 once, sets the end flag and starts the
// file over by itself, so the next Refill goes on with its beginning. A
// decoder error mid-file answers 0 as well, with an error line; the next
// Refill goes on after it.
//
// Threads: see StreamSource.
#pragma once

#include "Library/Audio/StreamSource.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>

class OggStream : public StreamSource
{
public:
    OggStream();
    ~OggStream() override;
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    bool CanOpen(const char* fileName) override;
    bool Open(const char* fileName, SampleData& format) override;
    bool Close() override;
    int Refill(void* buffer, int bytes) override;
    void Rewind() override;
    bool IsEof() override { return atEnd; }

    // Opens the decoder on bytes already in memory (taken over, from
    // std::malloc); the same as Open after the file is read.
    bool OpenBytes(uint8_t* bytes, int length, SampleData& format);

private:
    // Clears the decoder and opens it on the file's bytes again.
    void Reopen();
    void FreeFile();

    uint8_t* fileBytes = nullptr;
    int fileLength = 0;
    OggVorbis_File decoder {};
    bool atEnd = false;
};
