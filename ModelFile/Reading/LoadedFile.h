// A model file read into memory, and the operations that read, fix up and
// free it section by section.
//
// A whole read leaves every non-empty section decompressed into its own
// aligned block, in this platform's byte order, with every pointer restored,
// and the object tree checked: a pointer, string, count or type that would
// reach outside the sections makes the read fail. Every failure is a log
// line (origin FileReading) and a null result with nothing kept; a read never
// applies fix-ups over a section it could not fill. Files of the other
// pointer size are refused for now. The CRC is not checked by a read.
//
// The record's layout is read by the game: packed, in this order, 8-byte
// pointers.
#pragma once

#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Api/SinewExport.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SinewLoadedFile
{
    bool ByteReversed;
    uint8_t Padding[3];
    SinewFileHeader* Header;
    SinewMagicBlock* MagicCopy;
    int32_t SectionCount;
    void** SectionMemory;
    bool* SectionMarshallingDone;
    bool* SectionCallerMemory;
    void* ConvertedRoot;
};
#pragma pack(pop)

static_assert(sizeof(SinewLoadedFile) == 56);
static_assert(offsetof(SinewLoadedFile, Header) == 4);
static_assert(offsetof(SinewLoadedFile, SectionCount) == 20);
static_assert(offsetof(SinewLoadedFile, SectionMemory) == 24);
static_assert(offsetof(SinewLoadedFile, ConvertedRoot) == 48);

struct SinewDataTree
{
    const void* RootType;
    void* RootObject;
};

// Section alignments a file may ask for; others are refused.
constexpr uint32_t SinewMinimumSectionAlignment = 4;
constexpr uint32_t SinewMaximumSectionAlignment = 65536;
// What one file may expand to in memory, all sections together.
constexpr uint64_t SinewMaximumExpandedFileBytes = 256u << 20;

// Whole files.
SINEW_API SinewLoadedFile* SinewReadEntireFile(const char* fileName);
SINEW_API SinewLoadedFile* SinewReadEntireFileFromReader(SinewFileReader* reader);
SINEW_API SinewLoadedFile* SinewReadEntireFileFromMemory(int32_t byteCount, const void* memory);
SINEW_API SinewLoadedFile* SinewReadPartialFileFromReader(SinewFileReader* reader);
SINEW_API void SinewFreeFile(SinewLoadedFile* file);

// Sections and fix-ups. The section reads return whether the section now
// holds its data (false after any logged failure).
SINEW_API bool SinewReadFileSection(SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex);
SINEW_API bool SinewReadFileSectionInPlace(
    SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex, void* destination);
SINEW_API SinewPointerFixup* SinewLoadFixupArray(
    SinewFileReader* reader, const SinewSectionEntry* section, bool byteReversed);
SINEW_API void SinewFixupFileSectionPhase1(
    SinewLoadedFile* file, int32_t sectionIndex, const SinewPointerFixup* pointerFixups);
SINEW_API void SinewFixupFileSectionPhase2(
    SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex, const SinewPointerFixup* pointerFixups);
SINEW_API void SinewFreeFileSection(SinewLoadedFile* file, int32_t sectionIndex);
SINEW_API void SinewFreeAllFileSections(SinewLoadedFile* file);
SINEW_API int32_t SinewGetFileSectionOfLoadedObject(const SinewLoadedFile* file, const void* address);

// Contents.
SINEW_API void SinewGetDataTreeFromFile(const SinewLoadedFile* file, SinewDataTree* result);
SINEW_API uint32_t SinewGetFileTypeTag(const SinewLoadedFile* file);

// Checks.
SINEW_API bool SinewFileCRCIsValid(const char* fileName);
SINEW_API uint32_t SinewGetInMemoryFileCRC(const SinewLoadedFile* file);
