// OggLoader: Ogg Vorbis files, decoded whole to 16-bit PCM.
//
// The file is read into memory and handed to the Vorbis decoder as the
// initial data of a stream without a file, so the decoder never reads
// anything else. Decoding stops at the end of the file or at the first
// decoder error, keeping what came before it. A file the decoder does not
// take fails without a message.
#pragma once

#include "Library/Audio/SampleLoader.h"

class OggLoader : public SampleLoader
{
public:
    bool CanLoad(const char* fileName) override;
    bool Load(const char* fileName, SampleData& out) override;

    // The PCM of an Ogg Vorbis file held in memory. out's data is a new
    // std::malloc block (null when nothing decoded).
    static bool Decode(const uint8_t* bytes, int size, SampleData& out);

    static constexpr int ReadBytes = 4096;
    static constexpr int GrowBytes = 65536;
};
