// The container of model and animation files: magic block, header, section
// table, pointer and marshalling fix-ups, and the operations that restore a
// section's pointers and byte order.
//
// Every word of these records is 32 bits, in the byte order of the platform
// that wrote the file; the reader brings them into this platform's order
// before anything else looks at them. The fix-up operations trust their
// records: the reader checks each record against the sections first and
// skips the ones that would reach outside them.
#pragma once

#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Api/SinewExport.h"

#include <cstddef>
#include <cstdint>

constexpr uint32_t SinewFormatRevision = 7;
constexpr uint32_t SinewFileInfoTypeTag = 0x80000024;
constexpr int32_t SinewStandardSectionCount = 8;
constexpr uint32_t SinewMagicBlockSize = 32;
constexpr uint32_t SinewHeaderSize = 72;
constexpr uint32_t SinewSectionTableOffset = 72;

struct SinewReference
{
    uint32_t SectionIndex;
    uint32_t Offset;
};

struct SinewMagicBlock
{
    uint32_t MagicValue[4];
    uint32_t HeaderSize;
    uint32_t HeaderFormat;
    uint32_t Reserved[2];
};

struct SinewFileHeader
{
    uint32_t FormatRevision;
    uint32_t FileSize;
    uint32_t FileCRC;
    uint32_t SectionTableOffset;
    uint32_t SectionCount;
    SinewReference RootTypeReference;
    SinewReference RootObjectReference;
    uint32_t TypeTag;
    uint32_t ExtraTags[4];
    uint32_t StringDatabaseCRC;
    uint32_t Reserved[3];
};

struct SinewSectionEntry
{
    uint32_t Compression;
    uint32_t DataOffset;
    uint32_t DataSize;
    uint32_t ExpandedSize;
    uint32_t Alignment;
    uint32_t Stop0;
    uint32_t Stop1;
    uint32_t PointerFixupArrayOffset;
    uint32_t PointerFixupArrayCount;
    uint32_t MarshallingFixupArrayOffset;
    uint32_t MarshallingFixupArrayCount;
};

struct SinewPointerFixup
{
    uint32_t FromOffset;
    SinewReference To;
};

struct SinewMarshallingFixup
{
    uint32_t Count;
    uint32_t Offset;
    SinewReference Type;
};

static_assert(sizeof(SinewMagicBlock) == 32);
static_assert(sizeof(SinewFileHeader) == 72);
static_assert(offsetof(SinewFileHeader, ExtraTags) == 40);
static_assert(offsetof(SinewFileHeader, StringDatabaseCRC) == 56);
static_assert(sizeof(SinewSectionEntry) == 44);
static_assert(offsetof(SinewSectionEntry, ExpandedSize) == 12);
static_assert(sizeof(SinewPointerFixup) == 12);
static_assert(sizeof(SinewMarshallingFixup) == 16);

// The section table that follows the header in the same block.
SINEW_API SinewSectionEntry* SinewGetSNWSectionArray(SinewFileHeader* header);
SINEW_API const char* SinewGetStandardSectionName(int32_t sectionIndex);

// sectionBases holds each section's memory, null where it has none.
SINEW_API void* SinewDecodeSNWReference(void* const* sectionBases, SinewReference reference);
SINEW_API void SinewSNWFixUp(
    uint32_t count, const SinewPointerFixup* fixups, void* const* sectionBases, void* ownerBase);
SINEW_API void SinewSNWMarshall(
    uint32_t count, const SinewMarshallingFixup* fixups, void* const* sectionBases, void* ownerBase);
// Reverses the words of [0, stop0) and the half-words of [stop0, stop1).
SINEW_API void SinewReverseSection(uint32_t stop0, uint32_t stop1, uint32_t expandedSize, void* data);
