// The pointer fix-ups that were applied to one loaded section, ordered by
// the offset of the field each one wrote. The checks read it to tell which
// bytes of a section hold addresses, which must never be read as numbers,
// and which section each address lies in: so a file's verdict depends on its
// bytes alone, never on where the allocator placed its blocks.
//
// A fix-up is applied only when its field lies inside its own section, its
// target inside the section it names (the end included), and its field
// shares no byte with another fix-up's field: a field written twice would
// hold parts of two addresses. The others are skipped with a warning, and
// their fields keep what the file stored.
//
// Each loaded file keeps one slot per section for its applied fix-ups (see
// Slots); the section operations fill and free them.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

#include <cstdint>

namespace sinew {

class AppliedFixups
{
public:
    // Applies what may be applied of the section's fix-ups and keeps them in
    // the file's slot for the section, replacing what was there. On running
    // out of memory nothing is applied and the slot stays empty.
    static void Apply(SinewLoadedFile* file, int32_t sectionIndex, const SinewPointerFixup* fixups, uint32_t count);
    // The slots of a file, one per section: null where no fix-ups were applied.
    static AppliedFixups** Slots(const SinewLoadedFile* file);
    static void Release(AppliedFixups*& applied);

    // The fix-up that wrote the field at the offset, or null.
    const SinewPointerFixup* At(uint32_t fromOffset) const;
    // How many fix-ups wrote bytes of [offset, offset + byteCount).
    uint64_t CountWithin(uint64_t offset, uint64_t byteCount) const;

private:
    uint32_t count = 0;
    SinewPointerFixup* fixups = nullptr; // in the same block, after the record
};

} // namespace sinew
