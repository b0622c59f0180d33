#include "ModelFile/Format/FileLayout.h"

#include "ModelFile/Api/SinewSetup.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Format/DataType.h"

#include <cstring>

namespace {

const char* const kStandardSectionNames[SinewStandardSectionCount] = {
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

SinewSectionEntry* SinewGetSNWSectionArray(SinewFileHeader* header)
{
    return reinterpret_cast<SinewSectionEntry*>(reinterpret_cast<uint8_t*>(header) + header->SectionTableOffset);
}

const char* SinewGetStandardSectionName(int32_t sectionIndex)
{
    if (sectionIndex < 0 || sectionIndex >= SinewStandardSectionCount) {
        SinewLogError(SinewFileReadingLogMessage, "SectionIndex %d is out of range [0, %d)", sectionIndex,
            SinewStandardSectionCount);
        return "(non-standard section)";
    }
    return kStandardSectionNames[sectionIndex];
}

void* SinewDecodeSNWReference(void* const* sectionBases, SinewReference reference)
{
    uint8_t* base = static_cast<uint8_t*>(sectionBases[reference.SectionIndex]);
    return base ? base + reference.Offset : nullptr;
}

void SinewSNWFixUp(uint32_t count, const SinewPointerFixup* fixups, void* const* sectionBases, void* ownerBase)
{
    uint8_t* owner = static_cast<uint8_t*>(ownerBase);
    for (uint32_t i = 0; i < count; ++i) {
        void* target = SinewDecodeSNWReference(sectionBases, fixups[i].To);
        std::memcpy(owner + fixups[i].FromOffset, &target, sizeof target);
    }
}

void SinewSNWMarshall(uint32_t count, const SinewMarshallingFixup* fixups, void* const* sectionBases, void* ownerBase)
{
    uint8_t* owner = static_cast<uint8_t*>(ownerBase);
    for (uint32_t i = 0; i < count; ++i) {
        const auto* type
            = static_cast<const SinewDataTypeMember*>(SinewDecodeSNWReference(sectionBases, fixups[i].Type));
        SinewReverseTypeArray(type, static_cast<int32_t>(fixups[i].Count), owner + fixups[i].Offset);
    }
}

void SinewReverseSection(uint32_t stop0, uint32_t stop1, uint32_t expandedSize, void* data)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    SinewReverse32(stop0, bytes);
    if (stop1 > stop0)
        SinewReverse16(stop1 - stop0, bytes + stop0);
}
