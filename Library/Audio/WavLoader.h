// WavLoader: RIFF WAVE files of 8 or 16-bit PCM, mono or stereo.
//
// The chunks are found by their tags at every fourth byte: "WAVE" from the
// start, "fmt " from there on, "data" from the first byte after the fmt
// data. Of the fmt data the first 16 bytes are read (channels, rate, bits);
// the format tag and a longer fmt chunk's extra bytes are not looked at.
// Every size is checked against the file: a fmt chunk under 16 bytes or
// cut off, or a format other than 8 or 16 bits, 1 or 2 channels and a rate
// above 0, is refused with an error line; a data chunk that claims more
// than the file holds keeps what is there (with a warning), cut to whole
// sample frames.
#pragma once

#include "Library/Audio/SampleLoader.h"

class WavLoader : public SampleLoader
{
public:
    bool CanLoad(const char* fileName) override;
    bool Load(const char* fileName, SampleData& out) override;

    // The PCM of a WAV file held in memory; fileName only names it in
    // messages. out's data is a new std::malloc block.
    static bool Decode(const uint8_t* bytes, int size, const char* fileName, SampleData& out);
};
