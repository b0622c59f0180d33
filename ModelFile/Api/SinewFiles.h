// The magic values that open every file: they tell the pointer size and byte
// order of the platform that wrote it.
//
// This platform writes 64-bit little-endian files. Classification accepts
// each value as stored and with the bytes of each word reversed; an unknown
// value is reported (origin FileReading) and answered with false.
#pragma once

#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Api/SinewExport.h"

#include <cstdint>

SINEW_API const SinewMagicBlock SinewSNWFileMV_Old;
SINEW_API const SinewMagicBlock SinewSNWFileMV_32Bit_LittleEndian;
SINEW_API const SinewMagicBlock SinewSNWFileMV_32Bit_BigEndian;
SINEW_API const SinewMagicBlock SinewSNWFileMV_64Bit_LittleEndian;
SINEW_API const SinewMagicBlock SinewSNWFileMV_64Bit_BigEndian;
SINEW_API const SinewMagicBlock SinewSNWFileMV_ThisPlatform;

SINEW_API bool SinewGetMagicValueProperties(const uint32_t* magicValue, int32_t* pointerSize, bool* littleEndian);
SINEW_API bool SinewGetMagicValueForPlatform(int32_t pointerSize, bool littleEndian, SinewMagicBlock* result);
SINEW_API void SinewGetThisPlatformProperties(int32_t* pointerSize, bool* littleEndian);
SINEW_API bool SinewIsSinewFile(
    const SinewMagicBlock* magic, uint32_t* headerSize, bool* byteReversed, bool* pointerSizeDiffers);
