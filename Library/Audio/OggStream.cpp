/*
 * Decodes an Ogg Vorbis file piece by piece from a copy of the whole file in memory. Open reads
 * the file and hands the bytes to OpenBytes, which starts the decoder and reports the format;
 * Refill then delivers samples on request. The bytes are kept after opening because Reopen starts
 * the decoder on them again, both for Rewind and at the end of the sound. A null fileBytes means
 * that no file is held.
 */
#include "Library/Audio/OggStream.h"

#include "Library/Audio/SampleLoader.h"
#include "Library/Core/Base/Debug.h"

#include <climits>
#include <cstdlib>

namespace {

StreamSourceFactory::Registrar<OggStream> registerOggStream("OggStream");

constexpr int PcmBits = 16;

} // namespace

OggStream::OggStream() = default;

OggStream::~OggStream()
{
    FreeFile();
}

void OggStream::FreeFile()
{
    // Makes a repeated call do nothing, as when the destructor runs after Close.
    if (fileBytes == nullptr)
        return;
    ov_clear(&decoder);
    std::free(fileBytes);
    fileBytes = nullptr;
    fileLength = 0;
}

bool OggStream::CanOpen(const char* fileName)
{
    return SampleLoader::CanLoadWithExtension(fileName, "OGG");
}

bool OggStream::Open(const char* fileName, SampleData& format)
{
    if (!CanOpen(fileName))
        return false;
    int length = 0;
    bool outOfMemory = false;
    uint8_t* bytes = SampleLoader::ReadWholeFile(SampleLoader::PathWithExtension(fileName, "OGG"), length, outOfMemory);
    if (bytes == nullptr) {
        // Only a lack of memory is reported; any other failed read just returns false.
        if (outOfMemory)
            Debug::Error("OggStream: not enough memory\n");
        return false;
    }
    return OpenBytes(bytes, length, format);
}

bool OggStream::OpenBytes(uint8_t* bytes, int length, SampleData& format)
{
    // Lets go of an earlier file first. The bytes belong to this object from here on, even when
    // opening fails, and must come from std::malloc because std::free releases them.
    FreeFile();
    fileBytes = bytes;
    fileLength = length;
    if (ov_open(nullptr, &decoder, reinterpret_cast<const char*>(fileBytes), fileLength) != 0) {
        Debug::Error("OggStream: Input does not appear to be an Ogg bitstream.\n");
        std::free(fileBytes);
        fileBytes = nullptr;
        fileLength = 0;
        return false;
    }
    const vorbis_info* info = ov_info(&decoder, -1);
    // A rate no int holds is no sound anyone can play; the buffer for it is
    // refused later, as for any format the mixer cannot play.
    const int rate = info != nullptr && info->rate > 0 && info->rate <= INT_MAX ? static_cast<int>(info->rate) : 0;
    // Only the format is filled in; length and data stay empty, since nothing has been decoded
    // yet.
    format = { rate, PcmBits, info != nullptr ? info->channels : 0, 0, nullptr, 0 };
    return true;
}

bool OggStream::Close()
{
    FreeFile();
    return true;
}

int OggStream::Refill(void* buffer, int bytes)
{
    atEnd = false;
    if (fileBytes == nullptr || bytes <= 0)
        return 0;
    int section = 0;
    // May return fewer bytes than asked for, so a caller that wants more has to call again.
    const long got = ov_read(&decoder, static_cast<char*>(buffer), bytes, 0, PcmBits / 8, 1, &section);
    if (got > 0)
        return static_cast<int>(got);
    if (got < 0) {
        Debug::Error("Oggstream::Refill not ok (%d)!\n", static_cast<int>(got));
        return 0;
    }
    // The end also returns 0, but with the decoder back at the start, so the next call delivers
    // the beginning; a looping stream relies on this. After an error atEnd stays false and the
    // decoder is not reopened.
    atEnd = true;
    Reopen();
    return 0;
}

void OggStream::Rewind()
{
    if (fileBytes != nullptr)
        Reopen();
}

void OggStream::Reopen()
{
    // Without a file behind it the decoder cannot seek back, so going to the start means closing
    // it and opening it anew.
    ov_clear(&decoder);
    if (ov_open(nullptr, &decoder, reinterpret_cast<const char*>(fileBytes), fileLength) != 0)
        Debug::Error("Input does not appear to be an Ogg bitstream.\n");
}
