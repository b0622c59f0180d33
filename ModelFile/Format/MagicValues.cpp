/*
 * Tells which platform a file was written for from its four magic words, and gives the magic that
 * belongs to a platform. SinewIsSinewFile rests on SinewGetMagicValueProperties, which tries the
 * old value and then the table of platforms, each as stored and with the bytes of every word
 * reversed. The byte order found there decides whether the header size is swapped.
 */
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Format/FileLayout.h"

#include "ModelFile/Base/Log.h"

namespace sinew {

SINEW_API const MagicBlock SinewSNWFileMV_Old = { { 0xCAB067B8, 0x0FB16DF8, 0x7E8C7284, 0x1E00195E }, 0, 0, { 0, 0 } };
SINEW_API const MagicBlock SinewSNWFileMV_32Bit_LittleEndian
    = { { 0xC06CDE29, 0x2B53A4BA, 0xA5B7F525, 0xEEE266F6 }, 0, 0, { 0, 0 } };
SINEW_API const MagicBlock SinewSNWFileMV_32Bit_BigEndian
    = { { 0xB595110E, 0x4BB5A56A, 0x502828EB, 0x04B37825 }, 0, 0, { 0, 0 } };
SINEW_API const MagicBlock SinewSNWFileMV_64Bit_LittleEndian
    = { { 0x5E499BE5, 0x141F636F, 0xA9EB131E, 0xC4EDBE90 }, 0, 0, { 0, 0 } };
SINEW_API const MagicBlock SinewSNWFileMV_64Bit_BigEndian
    = { { 0xE3D49531, 0x624FDC20, 0x3AD036CC, 0x89FF82B1 }, 0, 0, { 0, 0 } };
// This platform writes 64-bit little-endian files.
SINEW_API const MagicBlock SinewSNWFileMV_ThisPlatform
    = { { 0x5E499BE5, 0x141F636F, 0xA9EB131E, 0xC4EDBE90 }, 0, 0, { 0, 0 } };

namespace {

// Must agree with SinewSNWFileMV_ThisPlatform, which holds the 64-bit little-endian magic.
constexpr int32_t kThisPointerSize = 64;

struct Platform
{
    const MagicBlock* magic;
    int32_t pointerSize;
    bool littleEndian;
};

const Platform kPlatforms[] = {
    { &SinewSNWFileMV_32Bit_LittleEndian, 32, true },
    { &SinewSNWFileMV_32Bit_BigEndian, 32, false },
    { &SinewSNWFileMV_64Bit_LittleEndian, 64, true },
    { &SinewSNWFileMV_64Bit_BigEndian, 64, false },
};

bool MatchesAsStored(const uint32_t* value, const MagicBlock& magic)
{
    for (int word = 0; word < 4; ++word) {
        if (value[word] != magic.MagicValue[word])
            return false;
    }
    return true;
}

bool MatchesReversed(const uint32_t* value, const MagicBlock& magic)
{
    for (int word = 0; word < 4; ++word) {
        if (__builtin_bswap32(value[word]) != magic.MagicValue[word])
            return false;
    }
    return true;
}

// Either output may be null when the caller does not want it.
void Report(int32_t* pointerSize, bool* littleEndian, int32_t size, bool little)
{
    if (pointerSize)
        *pointerSize = size;
    if (littleEndian)
        *littleEndian = little;
}

} // namespace

SINEW_API bool SinewGetMagicValueProperties(const uint32_t* magicValue, int32_t* pointerSize, bool* littleEndian)
{
    // The old value does not name a platform, so pointers are taken as 32-bit and the byte order
    // follows from the match: as stored means little-endian, reversed means big-endian.
    if (MatchesAsStored(magicValue, SinewSNWFileMV_Old) || MatchesReversed(magicValue, SinewSNWFileMV_Old)) {
        Report(pointerSize, littleEndian, 32, MatchesAsStored(magicValue, SinewSNWFileMV_Old));
        return true;
    }
    for (const Platform& platform : kPlatforms) {
        if (MatchesAsStored(magicValue, *platform.magic) || MatchesReversed(magicValue, *platform.magic)) {
            // Here the byte order is part of the magic itself, so the table's flag is reported
            // whichever way the words matched.
            Report(pointerSize, littleEndian, platform.pointerSize, platform.littleEndian);
            return true;
        }
    }
    SINEW_LOG_WARNING(SinewFileReadingLogMessage,
        "Magic value (0x%x, 0x%x, 0x%x, 0x%x) doesn't match any known file format", magicValue[0], magicValue[1],
        magicValue[2], magicValue[3]);
    return false;
}

// For a pair that is not in the table, such as 16-bit pointers, result keeps its old contents.
SINEW_API bool SinewGetMagicValueForPlatform(int32_t pointerSize, bool littleEndian, MagicBlock* result)
{
    for (const Platform& platform : kPlatforms) {
        if (platform.pointerSize == pointerSize && platform.littleEndian == littleEndian) {
            *result = *platform.magic;
            return true;
        }
    }
    return false;
}

SINEW_API void SinewGetThisPlatformProperties(int32_t* pointerSize, bool* littleEndian)
{
    Report(pointerSize, littleEndian, kThisPointerSize, true);
}

// The three outputs must not be null and are cleared first, so a rejected file leaves 0 and false.
// For a big-endian file the header size is swapped too: 0x48000000 as read here becomes 0x48,
// which is 72.
SINEW_API bool SinewIsSinewFile(
    const MagicBlock* magic, uint32_t* headerSize, bool* byteReversed, bool* pointerSizeDiffers)
{
    *headerSize = 0;
    *byteReversed = false;
    *pointerSizeDiffers = false;
    int32_t pointerSize = 0;
    bool littleEndian = false;
    if (!SinewGetMagicValueProperties(magic->MagicValue, &pointerSize, &littleEndian))
        return false;
    *byteReversed = !littleEndian;
    *pointerSizeDiffers = pointerSize != kThisPointerSize;
    *headerSize = littleEndian ? magic->HeaderSize : __builtin_bswap32(magic->HeaderSize);
    return true;
}

} // namespace sinew
