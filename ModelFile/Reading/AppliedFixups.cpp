/*
 * Turns a section's pointer fix-ups into real pointers in memory and keeps a record of those it
 * applied, one per section. Apply filters the list before anything is written: first by bounds,
 * then, once sorted, by overlap. The sorted order that this leaves is what At and CountWithin need
 * for their binary searches.
 */
#include "ModelFile/Reading/AppliedFixups.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"

#include <algorithm>
#include <cstring>

namespace sinew {

namespace {

// The size of a pointer in memory, and so the number of bytes each fix-up overwrites.
constexpr uint32_t FieldBytes = sizeof(void*);

const SinewSectionEntry& Entry(const SinewLoadedFile* file, uint32_t sectionIndex)
{
    return SinewGetSNWSectionArray(file->Header)[sectionIndex];
}

// Adds in 64 bits, so an offset near the top of 32 bits can't wrap to a small sum. A target equal
// to the section's size passes, as a pointer just past the end. The section index is tested before
// it is used to find an entry.
bool FitsTheFile(const SinewLoadedFile* file, int32_t sectionIndex, const SinewPointerFixup& fixup)
{
    return uint64_t(fixup.FromOffset) + FieldBytes <= Entry(file, uint32_t(sectionIndex)).ExpandedSize
        && fixup.To.SectionIndex < uint32_t(file->SectionCount)
        && fixup.To.Offset <= Entry(file, fixup.To.SectionIndex).ExpandedSize;
}

bool ByField(const SinewPointerFixup& a, const SinewPointerFixup& b)
{
    return a.FromOffset < b.FromOffset;
}

// Drops every fix-up whose field shares a byte with another's; keeps the
// order. Gives the number kept.
uint32_t DropOverlapping(SinewPointerFixup* fixups, uint32_t count)
{
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const bool withPrevious = i > 0 && fixups[i].FromOffset - fixups[i - 1].FromOffset < FieldBytes;
        const bool withNext = i + 1 < count && fixups[i + 1].FromOffset - fixups[i].FromOffset < FieldBytes;
        // Packing in place doesn't disturb the comparisons, since entry i - 1 is only ever
        // overwritten by itself before it is read here. With 8-byte fields at 0, 4 and 16, only
        // the last is kept.
        if (!withPrevious && !withNext)
            fixups[kept++] = fixups[i];
    }
    return kept;
}

} // namespace

AppliedFixups** AppliedFixups::Slots(const SinewLoadedFile* file)
{
    // The loaded-file block places the slots right after the section memory.
    return reinterpret_cast<AppliedFixups**>(file->SectionMemory + file->SectionCount);
}

void AppliedFixups::Release(AppliedFixups*& applied)
{
    Free(applied);
    applied = nullptr;
}

// Replaces any earlier record of the section. If memory runs out, the slot stays null and no
// pointer is written.
void AppliedFixups::Apply(SinewLoadedFile* file, int32_t sectionIndex, const SinewPointerFixup* fixups, uint32_t count)
{
    AppliedFixups*& slot = Slots(file)[sectionIndex];
    Release(slot);
    // Header and list share one block, so the single Free in Release returns both.
    auto* block
        = static_cast<uint8_t*>(AllocateAligned(8, sizeof(AppliedFixups) + size_t(count) * sizeof(SinewPointerFixup)));
    if (block == nullptr) {
        SINEW_LOG_ERROR(
            SinewFileReadingLogMessage, "Out of memory while applying the fix-ups of section %d", sectionIndex);
        return;
    }
    auto* applied = new (block) AppliedFixups();
    applied->fixups = reinterpret_cast<SinewPointerFixup*>(block + sizeof(AppliedFixups));
    for (uint32_t i = 0; i < count; ++i) {
        if (FitsTheFile(file, sectionIndex, fixups[i]))
            applied->fixups[applied->count++] = fixups[i];
    }
    const uint32_t inside = applied->count;
    // Offsets are sorted after the bounds test, so rejected entries can't push out valid
    // neighbours as overlaps.
    std::stable_sort(applied->fixups, applied->fixups + inside, ByField);
    applied->count = DropOverlapping(applied->fixups, inside);
    SinewSNWFixUp(applied->count, applied->fixups, file->SectionMemory, file->SectionMemory[sectionIndex]);
    slot = applied;
    if (inside < count)
        SINEW_LOG_WARNING(SinewFileReadingLogMessage,
            "Skipped %u pointer fix-ups of section %d that point outside the file", count - inside, sectionIndex);
    if (applied->count < inside)
        SINEW_LOG_WARNING(SinewFileReadingLogMessage,
            "Skipped %u pointer fix-ups of section %d that write over one another", inside - applied->count,
            sectionIndex);
}

// Finds the fix-up whose field starts exactly at fromOffset, or null; an offset inside a field
// doesn't match.
const SinewPointerFixup* AppliedFixups::At(uint32_t fromOffset) const
{
    const SinewPointerFixup key { fromOffset, {} };
    const SinewPointerFixup* found = std::lower_bound(fixups, fixups + count, key, ByField);
    return found != fixups + count && found->FromOffset == fromOffset ? found : nullptr;
}

// Counts the applied fields that touch the range. With 8-byte fields, 4 bytes at offset 16 are
// touched by fields starting from 9 to 19.
uint64_t AppliedFixups::CountWithin(uint64_t offset, uint64_t byteCount) const
{
    if (byteCount == 0)
        return 0;
    // A field starting up to FieldBytes - 1 bytes before the range reaches into it.
    const uint64_t first = offset >= FieldBytes - 1 ? offset - (FieldBytes - 1) : 0;
    const uint64_t end = offset + byteCount;
    const auto before = [](const SinewPointerFixup& fixup, uint64_t at) { return fixup.FromOffset < at; };
    const SinewPointerFixup* last = fixups + count;
    const SinewPointerFixup* begin = std::lower_bound(static_cast<const SinewPointerFixup*>(fixups), last, first, before);
    const SinewPointerFixup* stop = std::lower_bound(begin, last, end, before);
    return uint64_t(stop - begin);
}

} // namespace sinew
