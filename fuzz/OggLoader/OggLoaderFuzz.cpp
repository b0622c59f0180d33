// Any bytes as a whole Ogg Vorbis sound file, decoded at once the way a
// sound effect is loaded: when it decodes, its counts must agree and every
// byte of its PCM must be readable.
#include "Library/Audio/OggLoader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    SampleData sound;
    if (OggLoader::Decode(data, static_cast<int>(size), "fuzz.ogg", sound)) {
        unsigned sum = 0;
        for (int i = 0; i < sound.bytes; ++i)
            sum += sound.data[i];
        volatile unsigned sink = sum;
        (void)sink;
        if (sound.bits != 16 || sound.channels <= 0 || sound.bytes <= 0
            || sound.frames * sound.channels * 2 > sound.bytes)
            std::abort();
    } else if (sound.data != nullptr) {
        std::abort();
    }
    std::free(sound.data);
    return 0;
}
