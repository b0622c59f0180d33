/*
 * Works on the tables of the file container: finds the section records, turns pairs of section and
 * offset into addresses, patches pointers and reverses byte order.
 */
#include "ModelFile/Format/FileLayout.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Format/DataType.h"

#include <cstring>

namespace sinew {

namespace {

const char* const kStandardSectionNames[StandardSectionCount] = {
    "0 - StandardMainSection",
    "1 - StandardRigidVertexSection",
    "2 - StandardRigidIndexSection",
    "3 - StandardDeformableVertexSection",
    "4 - StandardDeformableIndexSection",
    "5 - StandardTextureSection",
    "6 - StandardDiscardableSection",
    "7 - StandardUnloadedSection",
};

} // namespace

SINEW_API SectionEntry* SinewGetSNWSectionArray(SinewFileHeader* header)
{
    return reinterpret_cast<SectionEntry*>(reinterpret_cast<uint8_t*>(header) + header->SectionTableOffset);
}

SINEW_API const char* SinewGetStandardSectionName(int32_t sectionIndex)
{
    if (sectionIndex < 0 || sectionIndex >= StandardSectionCount) {
        SINEW_LOG_ERROR(
            SinewFileReadingLogMessage, "SectionIndex %d is out of range [0, %d)", sectionIndex, StandardSectionCount);
        return "(non-standard section)";
    }
    return kStandardSectionNames[sectionIndex];
}

// A null section base gives null rather than a bare offset made into a pointer. SectionIndex must
// lie within sectionBases.
SINEW_API void* SinewDecodeSNWReference(void* const* sectionBases, SNWReference reference)
{
    uint8_t* base = static_cast<uint8_t*>(sectionBases[reference.SectionIndex]);
    return base ? base + reference.Offset : nullptr;
}

SINEW_API void SinewSNWFixUp(uint32_t count, const PointerFixup* fixups, void* const* sectionBases, void* ownerBase)
{
    uint8_t* owner = static_cast<uint8_t*>(ownerBase);
    for (uint32_t i = 0; i < count; ++i) {
        void* target = SinewDecodeSNWReference(sectionBases, fixups[i].To);
        // FromOffset counts from the owner's base; copying the bytes allows a slot at an unaligned
        // address.
        std::memcpy(owner + fixups[i].FromOffset, &target, sizeof target);
    }
}

SINEW_API void SinewSNWMarshall(
    uint32_t count, const MarshallingFixup* fixups, void* const* sectionBases, void* ownerBase)
{
    uint8_t* owner = static_cast<uint8_t*>(ownerBase);
    for (uint32_t i = 0; i < count; ++i) {
        // The definition is walked in memory, so its section must already be in native byte order
        // with its inline references resolved.
        const auto* type
            = static_cast<const SinewDataTypeMember*>(SinewDecodeSNWReference(sectionBases, fixups[i].Type));
        SinewReverseTypeArray(type, static_cast<int32_t>(fixups[i].Count), owner + fixups[i].Offset);
    }
}

// Bytes up to stop0 are 32-bit words, those from there to stop1 are 16-bit units, and the rest
// stays as it is: stops of 64 and 96 reverse 64 bytes as words and 32 as half words.
SINEW_API void SinewReverseSection(uint32_t stop0, uint32_t stop1, uint32_t expandedSize, void* data)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    Reverse32(stop0, bytes);
    // The test also keeps the unsigned difference from wrapping.
    if (stop1 > stop0)
        Reverse16(stop1 - stop0, bytes + stop0);
}

} // namespace sinew
