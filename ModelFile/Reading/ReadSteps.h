// The steps of reading a file that the whole read, the partial read, the
// section operations and the CRC check share.
//
// On success the header block holds the header and the section table in
// this platform's byte order, and the header size, table offset and section
// count have been checked against what the file holds. On failure the reason is logged and nothing
// is kept.
#pragma once

#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Format/FileLayout.h"

namespace sinew {

struct FileOpening
{
    MagicBlock Magic; // with the canonical magic value of the file's platform
    SinewFileHeader* Header; // header block from the allocator, to be freed by the caller
    bool ByteReversed;
    bool PointerSizeDiffers;
};

// Opens a file by name with the default open callback; null (logged) when
// there is no name or the file cannot be opened.
SinewFileReader* OpenNamedFile(const char* fileName);

bool ReadMagicAndHeader(SinewFileReader* reader, FileOpening* result);

// Whether a section entry can be read safely (alignment, stops, stored size);
// logs what is wrong.
bool SectionEntryIsSound(const SectionEntry& section, int32_t sectionIndex);

// Loads a section's pointer fix-ups into this platform's byte order; false
// (logged) when they cannot be read, true with null when there are none.
bool LoadPointerFixups(SinewFileReader* reader, const SectionEntry& section, bool byteReversed, PointerFixup** fixups);

// The same for a section's marshalling fix-ups.
bool LoadMarshallingFixups(
    SinewFileReader* reader, const SectionEntry& section, bool byteReversed, MarshallingFixup** fixups);

// Phase 2 of the fix-ups that tells whether the section came out whole:
// false when a marshalling fix-up could not be read or reaches outside the file.
bool FixupFileSectionPhase2Checked(
    SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex, const PointerFixup* pointerFixups);

// Every section's fix-ups, one array per section in this platform's order.
struct SectionFixups
{
    int32_t Count;
    PointerFixup** Pointers;
    MarshallingFixup** Marshallings;
};

// Reads every section of a partly read file and rebuilds the file for the
// platform of the given pointer size and byte order; the fix-up arrays it
// hands back describe the rebuilt sections. False (logged) when the file
// cannot be read or converted. The caller frees the arrays in every case.
bool ReadAndConvertFile(
    SinewFileReader* reader, SinewLoadedFile* file, int32_t pointerSize, bool littleEndian, SectionFixups* fixups);
void FreeSectionFixups(SectionFixups* fixups);

} // namespace sinew
