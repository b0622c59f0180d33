/*
 * Decodes an Ogg Vorbis file into one block of 16-bit samples. Load reads the file into memory and
 * frees those bytes after Decode; Decode opens the decoder on them, lets DecodeAll collect the
 * sound in a growing block and trims that block to its size. On success the block passes to the
 * caller in the sample data.
 */
#include "Library/Audio/OggLoader.h"

#include "Library/Core/Base/Debug.h"

#include <vorbis/vorbisfile.h>

#include <cstdlib>

namespace {

SampleLoaderFactory::Registrar<OggLoader> registerOggLoader("OggLoader");

// Whether the stream still has sound to give.
bool HasMore(OggVorbis_File& file)
{
    // The probe consumes the sound it reads, so this may be asked only when decoding is about to
    // stop.
    char probe[OggLoader::ReadBytes];
    int section = 0;
    return ov_read(&file, probe, OggLoader::ReadBytes, 0, 2, 1, &section) > 0;
}

// Decodes the whole stream, up to MaxDecodedBytes, into a growing
// std::malloc block; null when memory runs out.
uint8_t* DecodeAll(OggVorbis_File& file, const char* fileName, int& decoded)
{
    decoded = 0;
    int capacity = OggLoader::GrowBytes;
    auto* pcm = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(capacity)));
    while (pcm != nullptr) {
        // Each read needs room for a full 4,096 bytes. With 61,441 of 65,536 bytes used, 4,095 are
        // left, so the block grows to 131,072 first.
        if (capacity - decoded < OggLoader::ReadBytes) {
            // The limit is a multiple of the growth step, so the capacity meets it exactly and
            // equality is enough.
            if (capacity == OggLoader::MaxDecodedBytes) {
                if (HasMore(file))
                    Debug::Warning(
                        "OggLoader: %s decodes to more than %d bytes, the sound is cut there\n", fileName, decoded);
                break;
            }
            capacity += OggLoader::GrowBytes;
            // Kept in a second pointer, because a failed realloc returns null and leaves the old
            // block to be freed.
            auto* grown = static_cast<uint8_t*>(std::realloc(pcm, static_cast<size_t>(capacity)));
            if (grown == nullptr) {
                std::free(pcm);
                return nullptr;
            }
            pcm = grown;
        }
        int section = 0;
        // Asks for little-endian, two-byte, signed samples. A read may return less than it was
        // allowed, so the position moves by what actually came.
        const long got
            = ov_read(&file, reinterpret_cast<char*>(pcm + decoded), OggLoader::ReadBytes, 0, 2, 1, &section);
        if (got <= 0)
            break;
        decoded += static_cast<int>(got);
    }
    return pcm;
}

} // namespace

bool OggLoader::CanLoad(const char* fileName)
{
    return CanLoadWithExtension(fileName, "OGG");
}

bool OggLoader::Load(const char* fileName, SampleData& out)
{
    out = SampleData();
    if (!CanLoad(fileName))
        return false;
    int length = 0;
    bool outOfMemory = false;
    uint8_t* bytes = ReadWholeFile(PathWithExtension(fileName, "OGG"), length, outOfMemory);
    if (bytes == nullptr)
        return false;
    const bool decoded = Decode(bytes, length, fileName, out);
    std::free(bytes);
    return decoded;
}

bool OggLoader::Decode(const uint8_t* bytes, int size, const char* fileName, SampleData& out)
{
    out = SampleData();
    OggVorbis_File file;
    if (ov_open(nullptr, &file, reinterpret_cast<const char*>(bytes), size) != 0)
        return false;
    // The info belongs to the decoder, so rate and channels are copied out before ov_clear.
    const vorbis_info* info = ov_info(&file, -1);
    const int rate = info != nullptr ? static_cast<int>(info->rate) : 0;
    const int channels = info != nullptr ? info->channels : 0;
    int decoded = 0;
    uint8_t* pcm = DecodeAll(file, fileName, decoded);
    ov_clear(&file);
    if (pcm == nullptr)
        return false;
    // Keeps a channel count of zero out of the division below and a size of zero out of realloc.
    if (decoded == 0 || channels <= 0) {
        std::free(pcm);
        return false;
    }
    // Shrinking cannot fail in a way that loses the block.
    if (auto* shrunk = static_cast<uint8_t*>(std::realloc(pcm, static_cast<size_t>(decoded))))
        pcm = shrunk;
    // A frame takes two bytes per channel: 176,400 bytes of stereo are 44,100 frames.
    out = { rate, 16, channels, decoded / (channels * 2), pcm, decoded };
    return true;
}
