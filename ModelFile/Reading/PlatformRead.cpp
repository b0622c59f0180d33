// Reading a file for the platform converter: each section in the file's own
// byte order, each fix-up array in ours.
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Reading/PlatformConversion.h"
#include "ModelFile/Reading/ReadSteps.h"

#include <cstring>

namespace sinew {

namespace {

// One slot per section, zeroed so that after a read that stops early the sections not reached hold
// null and FreeFixupArrays can still walk the whole array.
template <typename Fixup> Fixup** NewFixupArrays(int32_t count)
{
    auto** arrays = static_cast<Fixup**>(AllocateAligned(8, sizeof(void*) * size_t(count)));
    if (arrays != nullptr)
        std::memset(arrays, 0, sizeof(void*) * size_t(count));
    return arrays;
}

// Tolerates a null outer array, which is what a failed allocation leaves behind.
template <typename Fixup> void FreeFixupArrays(Fixup** arrays, int32_t count)
{
    for (int32_t i = 0; arrays && i < count; ++i)
        Free(arrays[i]);
    Free(arrays);
}

} // namespace

bool ReadAndConvertFile(
    SinewFileReader* reader, SinewLoadedFile* file, int32_t pointerSize, bool littleEndian, SectionFixups* fixups)
{
    const int32_t count = file->SectionCount;
    const SectionEntry* sections = SinewGetSNWSectionArray(file->Header);
    // Set before anything can fail, because the caller frees the arrays even after a failure and
    // that walk relies on this count.
    fixups->Count = count;
    fixups->Pointers = NewFixupArrays<PointerFixup>(count);
    fixups->Marshallings = NewFixupArrays<MarshallingFixup>(count);
    bool whole = fixups->Pointers && fixups->Marshallings;
    for (int32_t i = 0; i < count && whole; ++i) {
        // The first failing step ends the loop. With three sections and a marshalling failure at
        // index 1, Pointers[1] stays loaded for the caller to free, and both entries at index 2
        // stay null.
        whole = SinewReadFileSection(reader, file, i)
            && LoadPointerFixups(reader, sections[i], file->ByteReversed, &fixups->Pointers[i])
            && LoadMarshallingFixups(reader, sections[i], file->ByteReversed, &fixups->Marshallings[i]);
        // The converter reads the data in the file's own byte order.
        if (whole && file->ByteReversed && file->SectionMemory[i])
            SinewReverseSection(sections[i].Stop0, sections[i].Stop1, sections[i].ExpandedSize, file->SectionMemory[i]);
    }
    if (!whole)
        return false;
    int32_t filePointerSize = 0;
    bool fileLittleEndian = true;
    SinewGetMagicValueProperties(file->MagicCopy->MagicValue, &filePointerSize, &fileLittleEndian);
    // The file's own layout goes first, the requested one second. Both are an integer and a bool,
    // so swapping them would still compile.
    return PlatformConversion(*file).Convert(
        filePointerSize, fileLittleEndian, pointerSize, littleEndian, fixups->Pointers, fixups->Marshallings);
}

// Clears the struct afterwards, so a second call finds no stale pointers to free.
void FreeSectionFixups(SectionFixups* fixups)
{
    FreeFixupArrays(fixups->Pointers, fixups->Count);
    FreeFixupArrays(fixups->Marshallings, fixups->Count);
    *fixups = SectionFixups { 0, nullptr, nullptr };
}

} // namespace sinew
