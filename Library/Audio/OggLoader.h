// OggLoader: Ogg Vorbis files, decoded whole to 16-bit PCM.
//
// The file is read into memory and handed to the Vorbis decoder as the
// initial data of a stream without a file, so the decoder never reads
// anything else. Decoding stops at the end of the file or at the first
// decoder error, keeping what came before it. A file the decoder does not
// take fails without a message. A few bytes of Vorbis can stand for
// minutes of sound, so a sound is cut, with a warning, at MaxDecodedBytes:
// far more than any sound loaded whole (music is streamed), and far from
// what an int counts.
#pragma once

#include "Library/Audio/SampleLoader.h"

class OggLoader : public SampleLoader
{
public:
    bool CanLoad(const char* fileName) override;
    bool Load(const char* fileName, SampleData& out) override;

    // The PCM of an Ogg Vorbis file held in memory; fileName only names it
    // in messages. out's data is a new std::malloc block (null when nothing
    // decoded).
    static bool Decode(const uint8_t* bytes, int size, const char* fileName, SampleData& out);

    static constexpr int ReadBytes = 4096;
    static constexpr int GrowBytes = 65536;
    static constexpr int MaxDecodedBytes = 256 * GrowBytes;
};
