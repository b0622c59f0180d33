/*
 * Brings one section of a file into memory and prepares its contents for use. A read checks the
 * section entry, fetches the stored bytes, expands them if compressed, reverses them when the file
 * has the other byte order, and records the block in SectionMemory. Phase 1 then applies the
 * pointer fix-ups. Phase 2 does work only for byte-reversed files: it reverses objects by their
 * type definitions and applies the pointer fix-ups again. Phase 2 follows pointers through the
 * definitions, so phase 1 has to be complete for the loaded sections first. Freeing a section
 * resets its block, flags and fix-up record together.
 */
#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/DataType.h"
#include "ModelFile/Reading/AppliedFixups.h"
#include "ModelFile/Reading/LoadedFile.h"
#include "ModelFile/Reading/ReadSteps.h"
#include "ModelFile/Reading/TreeCheck.h"

#include <cstring>

namespace sinew {

namespace {

// Runs before any lookup in the section array, because Entry checks neither the header nor the
// index.
bool SectionIndexIsValid(const SinewLoadedFile* file, int32_t sectionIndex)
{
    if (file->Header == nullptr) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File.Header is not allowed to be 0");
        return false;
    }
    if (sectionIndex < 0 || sectionIndex >= file->SectionCount) {
        SINEW_LOG_ERROR(
            SinewFileReadingLogMessage, "SectionIndex %d is out of range [0, %d)", sectionIndex, file->SectionCount);
        return false;
    }
    return true;
}

// The reference points into the file's own section array, so it is valid only as long as the
// header is. Callers check the index first.
const SectionEntry& Entry(const SinewLoadedFile* file, int32_t sectionIndex)
{
    return SinewGetSNWSectionArray(file->Header)[sectionIndex];
}

// Fills the destination with the section's expanded data. Plain data is
// read straight into place; only compressed data needs a scratch copy of
// what is stored, with the padding the decoders may read past its end.
bool ReadSectionData(
    SinewFileReader* reader, const SinewLoadedFile* file, const SectionEntry& section, void* destination)
{
    if (section.Compression == SinewNoCompression)
        return ReadExactly(reader, section.DataOffset, section.DataSize, destination);
    // Both sizes are widened to size_t before the addition, so the sum is not formed in 32 bits.
    const size_t scratchSize
        = size_t(section.DataSize) + size_t(SinewGetCompressedBytesPaddingSize(SinewCompression(section.Compression)));
    void* scratch = AllocateAligned(4, scratchSize);
    if (scratch == nullptr)
        return false;
    // Clearing the whole buffer gives the padding a fixed value, so a decoder that reads past the
    // stored bytes sees zeros and not leftover memory.
    std::memset(scratch, 0, scratchSize);
    // Decompression runs only if the read succeeded. The result is kept in a variable so that the
    // scratch copy is freed on success and failure alike.
    const bool done = ReadExactly(reader, section.DataOffset, section.DataSize, scratch)
        && SinewDecompressData(SinewCompression(section.Compression), file->ByteReversed,
            static_cast<int32_t>(section.DataSize), scratch, static_cast<int32_t>(section.Stop0),
            static_cast<int32_t>(section.Stop1), static_cast<int32_t>(section.ExpandedSize), destination);
    Free(scratch);
    return done;
}

// Returns null both for an empty array and for a failure; only *loaded tells them apart. A
// non-null result belongs to the caller, who has to free it.
template <typename Fixup>
Fixup* LoadFixups(SinewFileReader* reader, uint32_t offset, uint32_t count, bool byteReversed, bool* loaded)
{
    *loaded = true;
    if (count == 0)
        return nullptr;
    // The product is formed in 64 bits, so a large count cannot wrap to a small size that would
    // pass the check against the reader.
    const uint64_t byteCount = uint64_t(count) * sizeof(Fixup);
    *loaded = ReaderHolds(reader, offset, byteCount);
    // Memory is taken only once the reader is known to hold that many bytes, so a wrong count in
    // the file cannot cause a huge allocation.
    Fixup* fixups = *loaded ? static_cast<Fixup*>(AllocateAligned(4, byteCount)) : nullptr;
    if (fixups && ReadExactly(reader, offset, byteCount, fixups)) {
        // The records are reversed as a run of 32-bit words, which relies on fix-ups having only
        // 32-bit fields.
        if (byteReversed)
            Reverse32(byteCount, fixups);
        return fixups;
    }
    SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Unable to read %u fix-ups at offset %u", count, offset);
    Free(fixups);
    *loaded = false;
    return nullptr;
}

// The section index is compared unsigned, and the offset is widened before the addition: offset
// 0xFFFFFFF0 plus 32 bytes gives 0x100000010, which is refused, where a 32-bit sum would wrap to
// 0x10.
bool ReferenceIsInFile(const SinewLoadedFile* file, SNWReference reference, uint64_t byteCount)
{
    return reference.SectionIndex < uint32_t(file->SectionCount)
        && uint64_t(reference.Offset) + byteCount <= Entry(file, int32_t(reference.SectionIndex)).ExpandedSize;
}

// Fields whose fix-ups are skipped keep what was stored, and the tree check
// judges them.
void ApplyPointerFixups(SinewLoadedFile* file, int32_t sectionIndex, const PointerFixup* fixups)
{
    AppliedFixups::Apply(file, sectionIndex, fixups, Entry(file, sectionIndex).PointerFixupArrayCount);
}

// Checks one marshalling fix-up's definition and that its objects lie in
// the section; gives their byte count.
bool MarshallingFits(
    SinewLoadedFile* file, int32_t sectionIndex, const MarshallingFixup& fixup, TreeCheck& check, int64_t* byteCount)
{
    int64_t objectSize = 0;
    // Room for one record is enough here; CheckType tests the bounds of each later record as it
    // walks the definition.
    if (!ReferenceIsInFile(file, fixup.Type, sizeof(SinewDataTypeMember)) || !check.CheckType(fixup.Type, &objectSize))
        return false;
    *byteCount = int64_t(fixup.Count) * objectSize;
    // The product above cannot overflow: CheckType accepts sizes up to INT32_MAX, and (2^32 - 1) *
    // (2^31 - 1) is still below 2^63. The count is also held to the int32 range.
    return uint64_t(fixup.Offset) + uint64_t(*byteCount) <= Entry(file, sectionIndex).ExpandedSize
        && fixup.Count <= uint32_t(INT32_MAX);
}

// Every definition is checked before anything is reversed, and no reversal
// may touch one: reversing a definition would change the sizes it was
// checked with, and the pointers in it until the fix-ups are applied again.
bool MarshalObjects(SinewLoadedFile* file, int32_t sectionIndex, const MarshallingFixup* fixups, uint32_t count)
{
    // One checker serves both loops, so it remembers the definitions met in the first when the
    // second asks about overlaps. It refuses types while a loaded section still lacks its pointer
    // fix-ups.
    TreeCheck check(*file);
    for (uint32_t i = 0; i < count; ++i) {
        int64_t byteCount = 0;
        if (!MarshallingFits(file, sectionIndex, fixups[i], check, &byteCount))
            return false;
    }
    // This needs its own loop, since the objects of fix-up 0 may cover a definition that is first
    // named by fix-up 3. Overlaps can be judged only once all definitions are known.
    for (uint32_t i = 0; i < count; ++i) {
        int64_t byteCount = 0;
        // The result was already found true above; the call is repeated only for the byte count.
        MarshallingFits(file, sectionIndex, fixups[i], check, &byteCount);
        const uint8_t* objects = static_cast<const uint8_t*>(file->SectionMemory[sectionIndex]) + fixups[i].Offset;
        if (check.OverlapsTypes(objects, byteCount))
            return false;
    }
    SinewSNWMarshall(count, fixups, file->SectionMemory, file->SectionMemory[sectionIndex]);
    return true;
}

// A null array is an error only when the section entry says there are fix-ups.
bool PointerFixupsArePresent(const SinewLoadedFile* file, int32_t sectionIndex, const PointerFixup* fixups)
{
    if (Entry(file, sectionIndex).PointerFixupArrayCount > 0 && fixups == nullptr) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "PointerFixupArray is not allowed to be 0");
        return false;
    }
    return true;
}

} // namespace

// With a null destination the block is allocated by the read, and SinewFreeFileSection releases
// it.
SINEW_API bool SinewReadFileSection(SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex)
{
    return SinewReadFileSectionInPlace(reader, file, sectionIndex, nullptr);
}

// A destination given by the caller has to hold ExpandedSize bytes and stays the caller's
// property, also on failure. If the section is already in memory, the call succeeds and leaves the
// destination untouched.
SINEW_API bool SinewReadFileSectionInPlace(
    SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex, void* destination)
{
    if (!SectionIndexIsValid(file, sectionIndex))
        return false;
    if (file->SectionMemory[sectionIndex]) {
        SINEW_LOG_WARNING(
            SinewFileReadingLogMessage, "Ignored request to read already populated file section %d", sectionIndex);
        return true;
    }
    const SectionEntry& section = Entry(file, sectionIndex);
    // An empty section counts as read, though its SectionMemory stays null; later steps take that
    // null as nothing to do.
    if (section.ExpandedSize == 0)
        return true;
    if (!SectionEntryIsSound(section, sectionIndex))
        return false;
    // The stored data is checked to be there before room is made for it.
    void* block = destination;
    // A null block stands for both failures, data that is not there and memory that could not be
    // had, so the two share one error path below. The allocated size is rounded up to a multiple
    // of 4, for example 10 to 12.
    if (!ReaderHolds(reader, section.DataOffset, section.DataSize))
        block = nullptr;
    else if (block == nullptr)
        block = AllocateAligned(section.Alignment, (size_t(section.ExpandedSize) + 3) & ~size_t(3));
    if (block == nullptr || !ReadSectionData(reader, file, section, block)) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Unable to read section %d", sectionIndex);
        if (destination == nullptr)
            Free(block);
        return false;
    }
    file->SectionMemory[sectionIndex] = block;
    // Remembers who owns the block, so that freeing the section does not free the caller's memory.
    file->SectionCallerMemory[sectionIndex] = destination != nullptr;
    if (file->ByteReversed)
        SinewReverseSection(section.Stop0, section.Stop1, section.ExpandedSize, block);
    // A file in native byte order needs no marshalling and is marked done at once; a reversed one
    // waits for phase 2.
    file->SectionMarshallingDone[sectionIndex] = !file->ByteReversed;
    return true;
}

// Null may mean no fix-ups or a failed load, so the caller has to compare it with the section's
// PointerFixupArrayCount.
SINEW_API PointerFixup* SinewLoadFixupArray(SinewFileReader* reader, const SectionEntry* section, bool byteReversed)
{
    PointerFixup* fixups = nullptr;
    LoadPointerFixups(reader, *section, byteReversed, &fixups);
    return fixups;
}

bool LoadPointerFixups(SinewFileReader* reader, const SectionEntry& section, bool byteReversed, PointerFixup** fixups)
{
    bool loaded = false;
    *fixups = LoadFixups<PointerFixup>(
        reader, section.PointerFixupArrayOffset, section.PointerFixupArrayCount, byteReversed, &loaded);
    return loaded;
}

bool LoadMarshallingFixups(
    SinewFileReader* reader, const SectionEntry& section, bool byteReversed, MarshallingFixup** fixups)
{
    bool loaded = false;
    *fixups = LoadFixups<MarshallingFixup>(
        reader, section.MarshallingFixupArrayOffset, section.MarshallingFixupArrayCount, byteReversed, &loaded);
    return loaded;
}

// Sections without fix-ups or without memory are passed over silently; a null array where fix-ups
// are expected is logged.
SINEW_API void SinewFixupFileSectionPhase1(
    SinewLoadedFile* file, int32_t sectionIndex, const PointerFixup* pointerFixups)
{
    if (!SectionIndexIsValid(file, sectionIndex) || Entry(file, sectionIndex).PointerFixupArrayCount == 0)
        return;
    if (PointerFixupsArePresent(file, sectionIndex, pointerFixups) && file->SectionMemory[sectionIndex])
        ApplyPointerFixups(file, sectionIndex, pointerFixups);
}

// Returns true when there is nothing to do, and false when the index, the load, the marshalling or
// the pointer fix-ups fail.
bool FixupFileSectionPhase2Checked(
    SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex, const PointerFixup* pointerFixups)
{
    if (!SectionIndexIsValid(file, sectionIndex))
        return false;
    const SectionEntry& section = Entry(file, sectionIndex);
    // The done flag keeps a second call from reversing the objects again, which would undo the
    // first.
    if (!file->ByteReversed || section.MarshallingFixupArrayCount == 0 || file->SectionMarshallingDone[sectionIndex]
        || file->SectionMemory[sectionIndex] == nullptr)
        return true;
    bool loaded = false;
    MarshallingFixup* fixups = LoadFixups<MarshallingFixup>(
        reader, section.MarshallingFixupArrayOffset, section.MarshallingFixupArrayCount, true, &loaded);
    if (!loaded)
        return false;
    loaded = MarshalObjects(file, sectionIndex, fixups, section.MarshallingFixupArrayCount);
    Free(fixups);
    if (!loaded) {
        SINEW_LOG_ERROR(
            SinewFileReadingLogMessage, "Section %d has a marshalling fix-up that does not fit the file", sectionIndex);
        return false;
    }
    // Set as soon as the bytes are reversed, before the pointer fix-ups are looked at, so that a
    // failure there cannot lead to a second reversal.
    file->SectionMarshallingDone[sectionIndex] = true;
    if (!PointerFixupsArePresent(file, sectionIndex, pointerFixups))
        return section.PointerFixupArrayCount == 0;
    // Marshalling reverses the objects' pointer fields as well, so the addresses written by phase
    // 1 have to be written anew.
    if (section.PointerFixupArrayCount > 0)
        ApplyPointerFixups(file, sectionIndex, pointerFixups);
    return true;
}

// Drops the result, so a caller of this function learns of a failure only from the log.
SINEW_API void SinewFixupFileSectionPhase2(
    SinewFileReader* reader, SinewLoadedFile* file, int32_t sectionIndex, const PointerFixup* pointerFixups)
{
    FixupFileSectionPhase2Checked(reader, file, sectionIndex, pointerFixups);
}

// Returns the section to its unread state, after which it can be read again. Pointers into the
// block from other sections are not cleared.
SINEW_API void SinewFreeFileSection(SinewLoadedFile* file, int32_t sectionIndex)
{
    if (sectionIndex < 0 || sectionIndex >= file->SectionCount) {
        SINEW_LOG_ERROR(
            SinewFileReadingLogMessage, "SectionIndex %d is out of range [0, %d)", sectionIndex, file->SectionCount);
        return;
    }
    if (!file->SectionCallerMemory[sectionIndex])
        Free(file->SectionMemory[sectionIndex]);
    // The record of applied fix-ups describes the block being dropped, so it goes with it.
    AppliedFixups::Release(AppliedFixups::Slots(file)[sectionIndex]);
    file->SectionMemory[sectionIndex] = nullptr;
    file->SectionMarshallingDone[sectionIndex] = false;
    file->SectionCallerMemory[sectionIndex] = false;
}

SINEW_API void SinewFreeAllFileSections(SinewLoadedFile* file)
{
    for (int32_t i = 0; i < file->SectionCount; ++i)
        SinewFreeFileSection(file, i);
}

// Gives the index of the loaded section that holds the address, or -1. The end is exclusive: a
// 16-byte section at 0x1000 holds 0x100F but not 0x1010.
SINEW_API int32_t SinewGetFileSectionOfLoadedObject(const SinewLoadedFile* file, const void* address)
{
    const uint8_t* at = static_cast<const uint8_t*>(address);
    for (int32_t i = 0; i < file->SectionCount; ++i) {
        const uint8_t* start = static_cast<const uint8_t*>(file->SectionMemory[i]);
        if (start && at >= start && at < start + Entry(file, i).ExpandedSize)
            return i;
    }
    return -1;
}

} // namespace sinew
