// Any bytes as a model file read section by section, the way a streaming
// reader uses the library: the header first, then each section on its own
// (last first), its pointer fix-ups loaded and applied in the two phases,
// then one section freed and read again into the caller's memory. Pointers
// are restored but never followed: only a whole read checks the tree.
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewSetup.h"
#include "fuzz/Support/SpanFileReader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Sections larger than this are left unread, as a caller reads only what it
// has room for.
constexpr uint32_t LargestSection = 64u << 20;

void FreeFixups(std::vector<SinewPointerFixup*>& fixups)
{
    SinewAllocateCallback* allocate = nullptr;
    SinewDeallocateCallback* deallocate = nullptr;
    SinewGetAllocator(&allocate, &deallocate);
    for (SinewPointerFixup* array : fixups) {
        if (array != nullptr)
            deallocate(__FILE__, __LINE__, array);
    }
}

// Frees the section and reads it again into a block of the caller's.
void ReadAgainInPlace(SinewFileReader* reader, SinewLoadedFile* file, int32_t index, const SinewSectionEntry& entry)
{
    if (entry.ExpandedSize == 0 || entry.Alignment > 65536 || (entry.Alignment & (entry.Alignment - 1)) != 0)
        return;
    SinewFreeFileSection(file, index);
    const size_t alignment = entry.Alignment < 16 ? 16 : entry.Alignment;
    const size_t bytes = (size_t(entry.ExpandedSize) + 3 + alignment - 1) / alignment * alignment;
    void* block = std::aligned_alloc(alignment, bytes);
    if (block == nullptr)
        return;
    if (SinewReadFileSectionInPlace(reader, file, index, block))
        SinewGetFileSectionOfLoadedObject(file, block);
    SinewFreeFileSection(file, index);
    std::free(block);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24)
        return 0;
    SpanFileReader span(data, int32_t(size));
    SinewFileReader* reader = span.Reader();
    SinewLoadedFile* file = SinewReadPartialFileFromReader(reader);
    if (file == nullptr)
        return 0;
    const SinewSectionEntry* entries = SinewGetSNWSectionArray(file->Header);
    const int32_t count = file->SectionCount;
    std::vector<SinewPointerFixup*> fixups(size_t(count), nullptr);
    for (int32_t i = count - 1; i >= 0; --i) {
        if (entries[i].ExpandedSize <= LargestSection && SinewReadFileSection(reader, file, i))
            fixups[size_t(i)] = SinewLoadFixupArray(reader, &entries[i], file->ByteReversed);
    }
    for (int32_t i = 0; i < count; ++i)
        SinewFixupFileSectionPhase1(file, i, fixups[size_t(i)]);
    for (int32_t i = 0; i < count; ++i)
        SinewFixupFileSectionPhase2(reader, file, i, fixups[size_t(i)]);
    FreeFixups(fixups);
    if (count > 0 && entries[0].ExpandedSize <= LargestSection)
        ReadAgainInPlace(reader, file, 0, entries[0]);
    SinewFreeAllFileSections(file);
    SinewFreeFile(file);
    return 0;
}
