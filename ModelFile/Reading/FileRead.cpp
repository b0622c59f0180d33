/*
 * Turns a model file, from disk or from memory, into a loaded file whose pointers can be followed.
 * A read first builds a record from the header, then fills the sections and applies their fix-ups,
 * or hands both jobs to the platform converter when the file's pointer size differs from this
 * platform's. The tree of types and objects is checked last, when the pointers are in place. A
 * full read that fails at any step frees the whole file and returns null. The record owns its
 * header, its sections and the converted root until SinewFreeFile.
 */
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Reading/AppliedFixups.h"
#include "ModelFile/Reading/LoadedFile.h"
#include "ModelFile/Reading/PlatformConversion.h"
#include "ModelFile/Reading/ReadSteps.h"
#include "ModelFile/Reading/TreeCheck.h"

#include <cstring>

namespace sinew {

namespace {

const SectionEntry* Sections(const SinewLoadedFile* file)
{
    return SinewGetSNWSectionArray(file->Header);
}

// One block: the record, the magic copy and the per-section arrays: section
// memory, then the slots of the applied fix-ups (AppliedFixups::Slots), then
// the two flag arrays.
SinewLoadedFile* NewLoadedFile(const FileOpening& opening)
{
    // Each section costs two pointers and two flags: with 8-byte pointers and 6 sections that is 6
    // * 18 = 108 bytes after the record and the magic copy. The pointer arrays come before the
    // flags, which need no alignment.
    const size_t count = opening.Header->SectionCount;
    const size_t size = sizeof(SinewLoadedFile) + sizeof(MagicBlock) + count * (2 * sizeof(void*) + 2);
    uint8_t* block = static_cast<uint8_t*>(AllocateAligned(8, size));
    if (block == nullptr)
        return nullptr;
    // Zeroing leaves each section without memory, each slot empty and both flags false, which is
    // the state of a partly read file.
    std::memset(block, 0, size);
    auto* file = reinterpret_cast<SinewLoadedFile*>(block);
    file->ByteReversed = opening.ByteReversed;
    file->Header = opening.Header;
    file->MagicCopy = reinterpret_cast<MagicBlock*>(block + sizeof(SinewLoadedFile));
    *file->MagicCopy = opening.Magic;
    // The count and SectionMemory are set before AppliedFixups::Slots is asked for its array,
    // which lies right behind the section memory pointers.
    file->SectionCount = static_cast<int32_t>(count);
    file->SectionMemory = reinterpret_cast<void**>(file->MagicCopy + 1);
    file->SectionMarshallingDone = reinterpret_cast<bool*>(AppliedFixups::Slots(file) + count);
    file->SectionCallerMemory = file->SectionMarshallingDone + count;
    return file;
}

// What a whole read supports beyond what the partial read checked.
bool FileIsReadable(const SinewLoadedFile* file)
{
    if (file->Header->StringDatabaseCRC != 0) {
        // Its strings are indexes into a database the reader does not have;
        // every name comparison would follow them.
        SINEW_LOG_ERROR(SinewFileReadingLogMessage,
            "File was written against string database 0x%x, which is not supported", file->Header->StringDatabaseCRC);
        return false;
    }
    // The sum is 64-bit and is checked before sections are read, so a table with huge sizes is
    // refused before it claims memory. Two sections of 150 MiB each are refused, since together
    // they pass 256 MiB.
    uint64_t expanded = 0;
    for (int32_t i = 0; i < file->SectionCount; ++i)
        expanded += Sections(file)[i].ExpandedSize;
    if (expanded > MaximumExpandedFileBytes) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File expands to %llu bytes, more than the %llu a file may take",
            static_cast<unsigned long long>(expanded), static_cast<unsigned long long>(MaximumExpandedFileBytes));
        return false;
    }
    return true;
}

// How pointers and words are stored on one side of a read. The pointer size is in bits, 32 or 64.
struct Platform
{
    int32_t PointerSize = 0;
    bool LittleEndian = true;
};

Platform FilePlatform(const SinewLoadedFile* file)
{
    Platform platform;
    SinewGetMagicValueProperties(file->MagicCopy->MagicValue, &platform.PointerSize, &platform.LittleEndian);
    return platform;
}

Platform OwnPlatform()
{
    Platform platform;
    SinewGetThisPlatformProperties(&platform.PointerSize, &platform.LittleEndian);
    return platform;
}

// The load may have stopped early, so some entries can still be null. The list itself may be null
// too, and the loop is then skipped.
void FreeFixupArrays(PointerFixup** arrays, int32_t count)
{
    for (int32_t i = 0; arrays && i < count; ++i)
        Free(arrays[i]);
    Free(arrays);
}

// The converter takes each section in the file's own byte order and leaves
// the file in this platform's layout, with fix-ups that match it.
bool ConvertWhileReading(SinewFileReader* reader, SinewLoadedFile* file)
{
    const Platform own = OwnPlatform();
    SectionFixups fixups {};
    bool whole = ReadAndConvertFile(reader, file, own.PointerSize, own.LittleEndian, &fixups);
    if (!whole)
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "ReadRestOfFileFromReaderPointerSize: PlatformConversion failed");
    // Pointers are applied in all sections before the second phase starts in any, because a fix-up
    // may refer to another section.
    for (int32_t i = 0; i < file->SectionCount && whole; ++i)
        SinewFixupFileSectionPhase1(file, i, fixups.Pointers[i]);
    for (int32_t i = 0; i < file->SectionCount && whole; ++i)
        whole = FixupFileSectionPhase2Checked(reader, file, i, fixups.Pointers[i]);
    // The fix-up arrays are released on both outcomes; the loops above have finished with them.
    FreeSectionFixups(&fixups);
    return whole;
}

// Loads the fix-ups of each section, applies the pointers, then runs the second phase, one full
// pass after another. A pass starts only if the ones before it succeeded, and the arrays are freed
// in either case.
bool FixUpSections(SinewFileReader* reader, SinewLoadedFile* file)
{
    const int32_t count = file->SectionCount;
    auto** arrays = static_cast<PointerFixup**>(AllocateAligned(8, sizeof(void*) * size_t(count)));
    if (arrays == nullptr)
        return false;
    // FreeFixupArrays walks the full count, so entries that a failed load never reached must be
    // null.
    std::memset(arrays, 0, sizeof(void*) * size_t(count));
    bool whole = true;
    for (int32_t i = 0; i < count && whole; ++i)
        whole = LoadPointerFixups(reader, Sections(file)[i], file->ByteReversed, &arrays[i]);
    for (int32_t i = 0; i < count && whole; ++i)
        SinewFixupFileSectionPhase1(file, i, arrays[i]);
    for (int32_t i = 0; i < count && whole; ++i)
        whole = FixupFileSectionPhase2Checked(reader, file, i, arrays[i]);
    FreeFixupArrays(arrays, count);
    return whole;
}

// The index is tested first because it selects the table entry. An offset equal to the section's
// size is refused, so a section of 0 bytes satisfies no reference, and neither does one whose
// memory has not been read.
bool ReferenceIsInFile(const SinewLoadedFile* file, SNWReference reference)
{
    return reference.SectionIndex < uint32_t(file->SectionCount)
        && reference.Offset < Sections(file)[reference.SectionIndex].ExpandedSize
        && file->SectionMemory[reference.SectionIndex] != nullptr;
}

bool TreeIsSound(const SinewLoadedFile* file)
{
    const SinewFileHeader& header = *file->Header;
    if (!ReferenceIsInFile(file, header.RootTypeReference) || !ReferenceIsInFile(file, header.RootObjectReference)) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File has no root object");
        return false;
    }
    // The root type is checked before the tree, since the walk over the objects is steered by
    // their type definitions.
    TreeCheck check(*file);
    int64_t rootSize = 0;
    return check.CheckType(header.RootTypeReference, &rootSize)
        && check.CheckTree(header.RootTypeReference, header.RootObjectReference, 1);
}

} // namespace

// Reads only the magic and the header and returns a record whose sections have no memory yet.
// Another format revision is reported but does not stop the read.
SINEW_API SinewLoadedFile* SinewReadPartialFileFromReader(SinewFileReader* reader)
{
    FileOpening opening;
    if (!ReadMagicAndHeader(reader, &opening))
        return nullptr;
    if (opening.Header->FormatRevision != FormatRevision)
        SINEW_LOG_WARNING(SinewFileReadingLogMessage, "File is file format revision %d (current version is %d)",
            static_cast<int32_t>(opening.Header->FormatRevision), static_cast<int32_t>(FormatRevision));
    SinewLoadedFile* file = NewLoadedFile(opening);
    // NewLoadedFile takes over the header only when it succeeds; otherwise it must be freed here.
    if (file == nullptr)
        Free(opening.Header);
    return file;
}

// Each step runs only while the earlier ones succeeded, and the single exit below cleans up for
// all of them. The caller owns the returned file and frees it with SinewFreeFile; the reader stays
// the caller's to close.
SINEW_API SinewLoadedFile* SinewReadEntireFileFromReader(SinewFileReader* reader)
{
    SinewLoadedFile* file = SinewReadPartialFileFromReader(reader);
    if (file == nullptr)
        return nullptr;
    bool whole = FileIsReadable(file);
    const Platform from = FilePlatform(file), to = OwnPlatform();
    const bool convertPointerSize = from.PointerSize != to.PointerSize;
    if (whole && convertPointerSize)
        SINEW_LOG_WARNING(SinewFileReadingLogMessage, "Converting pointer size from %d to %d.  This is EXTREMELY SLOW!",
            from.PointerSize, to.PointerSize);
    else if (whole && from.LittleEndian != to.LittleEndian)
        SINEW_LOG_WARNING(SinewFileReadingLogMessage,
            "Endian mismatch between current platform and source.  File will be endian marshalled.");
    // Another pointer size changes the size of objects, so the sections must be rebuilt. If only
    // the byte order differs, they keep their layout and can be handled in place.
    if (convertPointerSize) {
        whole = whole && ConvertWhileReading(reader, file);
    } else {
        for (int32_t i = 0; i < file->SectionCount && whole; ++i)
            whole = SinewReadFileSection(reader, file, i);
        whole = whole && FixUpSections(reader, file);
    }
    // The check follows pointers and reads the applied fix-ups, so it must come after both paths
    // above and before the slots are released below.
    whole = whole && TreeIsSound(file);
    // The checks were their only reader.
    for (int32_t i = 0; i < file->SectionCount; ++i)
        AppliedFixups::Release(AppliedFixups::Slots(file)[i]);
    if (!whole) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File refused; nothing of it is kept");
        SinewFreeFile(file);
        return nullptr;
    }
    return file;
}

// Shared by the full read and the checksum test, so both report a missing name or a file that does
// not open in the same way.
SinewFileReader* OpenNamedFile(const char* fileName)
{
    if (fileName == nullptr) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "FileName is not allowed to be 0");
        return nullptr;
    }
    SinewFileReader* reader = OpenFileReader(fileName);
    if (reader == nullptr)
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Unable to open %s for reading", fileName);
    return reader;
}

SINEW_API SinewLoadedFile* SinewReadEntireFile(const char* fileName)
{
    SinewFileReader* reader = OpenNamedFile(fileName);
    if (reader == nullptr)
        return nullptr;
    SinewLoadedFile* file = SinewReadEntireFileFromReader(reader);
    CloseFileReader(reader);
    return file;
}

SINEW_API SinewLoadedFile* SinewReadEntireFileFromMemory(int32_t byteCount, const void* memory)
{
    SinewFileReader* reader = SinewCreateMemoryFileReader(__FILE__, __LINE__, byteCount, memory);
    if (reader == nullptr)
        return nullptr;
    SinewLoadedFile* file = SinewReadEntireFileFromReader(reader);
    CloseFileReader(reader);
    return file;
}

// The record goes last: its block also holds the section arrays, and the pointers to the header
// and converted root are read from it. A tree obtained through SinewGetFileInfo ends with the
// file.
SINEW_API void SinewFreeFile(SinewLoadedFile* file)
{
    if (file == nullptr)
        return;
    SinewFreeAllFileSections(file);
    Free(file->Header);
    Free(file->ConvertedRoot);
    Free(file);
}

SINEW_API void SinewGetDataTreeFromFile(const SinewLoadedFile* file, SinewDataTree* result)
{
    if (result == nullptr) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Result is not allowed to be 0");
        return;
    }
    // A partly read file may name sections it does not have.
    const SinewFileHeader& header = *file->Header;
    // Each root is resolved on its own and is null if its section is absent, has no memory or is
    // too short. Callers must expect either to be null.
    result->RootType = ReferenceIsInFile(file, header.RootTypeReference)
        ? SinewDecodeSNWReference(file->SectionMemory, header.RootTypeReference)
        : nullptr;
    result->RootObject = ReferenceIsInFile(file, header.RootObjectReference)
        ? SinewDecodeSNWReference(file->SectionMemory, header.RootObjectReference)
        : nullptr;
}

// A missing header gives 0, after an error is logged.
SINEW_API uint32_t SinewGetFileTypeTag(const SinewLoadedFile* file)
{
    if (file->Header == nullptr) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File.Header is not allowed to be 0");
        return 0;
    }
    return file->Header->TypeTag;
}

} // namespace sinew
