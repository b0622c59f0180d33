/*
 * Reads a WAV file whole, finds its chunks by tag and copies the PCM into a block of its own.
 * Decode searches forward only: WAVE, then fmt, whose checked format gives the frame size, then
 * data. The result is filled in as the last step, so a failed load leaves a default SampleData.
 */
#include "Library/Audio/WavLoader.h"

#include "Library/Core/Base/Debug.h"

#include <cstdlib>
#include <cstring>

namespace {

SampleLoaderFactory::Registrar<WavLoader> registerWavLoader("WavLoader");

constexpr int TagBytes = 4;
constexpr int FmtBytesRead = 16;

// The offset of the tag at from, from + 4, ... up to the end, or -1.
long long FindTag(const uint8_t* bytes, int size, long long from, const char* tag)
{
    // Positions are 64-bit because a start computed from a claimed chunk length can lie far past
    // the end; the loop then never runs and the answer is -1.
    for (long long at = from; at + TagBytes <= size; at += TagBytes) {
        if (std::memcmp(bytes + at, tag, TagBytes) == 0)
            return at;
    }
    return -1;
}

uint32_t Read32(const uint8_t* at)
{
    // Little-endian: the hex bytes 44 AC 00 00 give 44100. Each byte is widened first, since a top
    // byte of 128 or more shifted by 24 would not fit a signed int.
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16
        | static_cast<uint32_t>(at[3]) << 24;
}

int Read16(const uint8_t* at)
{
    return at[0] | at[1] << 8;
}

struct WavFormat
{
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// The fmt chunk at fmt; false (with its line) when it is short or plays
// nowhere. next is where the search for the data chunk starts.
bool ReadFormat(const uint8_t* bytes, int size, long long fmt, const char* fileName, WavFormat& format, long long& next)
{
    if (fmt + 2 * TagBytes > size) {
        Debug::Error("WavLoader: the fmt chunk of %s is cut off\n", fileName);
        return false;
    }
    const uint32_t length = Read32(bytes + fmt + TagBytes);
    const long long data = fmt + 2 * TagBytes;
    // The 16 bytes must be both claimed by the chunk and present in the file, as the reads below
    // reach offset 15.
    if (length < FmtBytesRead || data + FmtBytesRead > size) {
        Debug::Error("WavLoader: the fmt chunk of %s holds %u of the 16 bytes it needs\n", fileName,
            length < FmtBytesRead ? length : static_cast<uint32_t>(size - data));
        return false;
    }
    format.channels = Read16(bytes + data + 2);
    // A stored rate of 2^31 or more turns negative here and is refused by the check below.
    format.rate = static_cast<int>(Read32(bytes + data + 4));
    format.bits = Read16(bytes + data + 14);
    if ((format.bits != 8 && format.bits != 16) || (format.channels != 1 && format.channels != 2) || format.rate <= 0) {
        Debug::Error("WavLoader: %s has %d bits, %d channels at %d Hz; only 8 or 16 bits, 1 or 2 channels and a rate "
                     "above 0 are played\n",
            fileName, format.bits, format.channels, format.rate);
        return false;
    }
    // With fmt at 12 and a length of 16 this is 20 + 16 = 36.
    next = data + length;
    return true;
}

// The byte count of the data chunk at tag, within the file and in whole
// sample frames.
int DataBytes(const uint8_t* bytes, int size, long long tag, int blockAlign, const char* fileName)
{
    // A tag with no room left for its length field counts as empty, which Decode reports as a zero
    // length sample.
    if (tag + 2 * TagBytes > size)
        return 0;
    const uint32_t claimed = Read32(bytes + tag + TagBytes);
    const long long present = size - (tag + 2 * TagBytes);
    long long count = claimed;
    if (count > present) {
        Debug::Warning("WavLoader: the data chunk of %s claims %u bytes, the file holds %lld; those are played\n",
            fileName, claimed, present);
        count = present;
    }
    // Ten bytes of 16-bit stereo, 4 to a frame, are cut to 8. The count is already capped to the
    // file, so it fits an int.
    return static_cast<int>(count - count % blockAlign);
}

} // namespace

bool WavLoader::CanLoad(const char* fileName)
{
    return CanLoadWithExtension(fileName, "WAV");
}

bool WavLoader::Load(const char* fileName, SampleData& out)
{
    out = SampleData();
    if (!CanLoad(fileName))
        return false;
    int length = 0;
    bool outOfMemory = false;
    uint8_t* bytes = ReadWholeFile(PathWithExtension(fileName, "WAV"), length, outOfMemory);
    if (bytes == nullptr) {
        if (outOfMemory)
            Debug::Error("not enough memory [%s]\n", fileName);
        return false;
    }
    // Decode copies the PCM out, so the file's bytes are freed whether it succeeded or not.
    const bool decoded = Decode(bytes, length, fileName, out);
    std::free(bytes);
    return decoded;
}

bool WavLoader::Decode(const uint8_t* bytes, int size, const char* fileName, SampleData& out)
{
    out = SampleData();
    const long long wave = FindTag(bytes, size, 0, "WAVE");
    if (wave < 0) {
        Debug::Error("could not find WAVE chunk [%s]\n", fileName);
        return false;
    }
    const long long fmt = FindTag(bytes, size, wave, "fmt ");
    if (fmt < 0) {
        Debug::Error("could not find fmt chunk [%s]\n", fileName);
        return false;
    }
    WavFormat format;
    long long next = 0;
    if (!ReadFormat(bytes, size, fmt, fileName, format, next))
        return false;
    const long long tag = FindTag(bytes, size, next, "data");
    if (tag < 0) {
        Debug::Error("could not find data chunk [%s]\n", fileName);
        return false;
    }
    // ReadFormat lets through only 1 or 2 channels of 8 or 16 bits, so this is 1, 2 or 4 and never
    // a zero divisor.
    const int blockAlign = format.channels * format.bits / 8;
    const int count = DataBytes(bytes, size, tag, blockAlign, fileName);
    if (count <= 0) {
        Debug::Error("Zero length wav sample [%s]\n", fileName);
        return false;
    }
    auto* data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(count)));
    if (data == nullptr) {
        Debug::Error("not enough memory [%s]\n", fileName);
        return false;
    }
    std::memcpy(data, bytes + tag + 2 * TagBytes, static_cast<size_t>(count));
    out = { format.rate, format.bits, format.channels, count / blockAlign, data, count };
    return true;
}
