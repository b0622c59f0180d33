// The correspondence of the model library's vertex types and the engine's
// vertex formats: members become elements by name and member type, and back.
#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Graphics/Sinew/Sinew.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Anim {

namespace {

// Position and Normal must match exactly, while texture coordinates and colours match by prefix
// (18 and 12 characters), so a set number or a "~f" marker may follow. The set number is not kept;
// sets are told apart by their order.
int UsageOfMember(const char* name)
{
    if (std::strcmp(name, "Position") == 0)
        return VertexUsage::Position;
    if (std::strcmp(name, "Normal") == 0)
        return VertexUsage::Normal;
    if (std::strncmp(name, "TextureCoordinates", 18) == 0)
        return VertexUsage::TexCoord;
    if (std::strncmp(name, "DiffuseColor", 12) == 0)
        return VertexUsage::Color;
    return VertexUsage::Other;
}

// Reads the fixed-point shift written into a member's name: "TextureCoordinates0~f10" gives 10. A
// name without the marker gives 0, as does one with no number after it, which also logs a warning.
int ShiftOfMember(const char* name)
{
    const char* marker = std::strstr(name, "~f");
    if (marker == nullptr)
        return 0;
    int shift = 0;
    if (std::sscanf(marker + 2, "%d", &shift) != 1) {
        Debug::Print("!!Warning!! Error parsing fraction info from '%s'!\n", name);
        return 0;
    }
    return shift;
}

// Plain and normalised UInt16 share one element type, so converting there and back through
// MemberTypeOfElement yields the plain member.
int ElementTypeOfMember(uint32_t memberType)
{
    switch (memberType) {
    case SinewReal32Member:
        return ElementType::Float32;
    case SinewInt8Member:
        return ElementType::Int8;
    case SinewInt16Member:
        return ElementType::Int16;
    case SinewUInt16Member:
    case SinewNormalUInt16Member:
        return ElementType::UInt16;
    case SinewInt32Member:
        return ElementType::Int32;
    case SinewUInt32Member:
        return ElementType::UInt32;
    default:
        return ElementType::UInt8;
    }
}

// An element type without a case of its own becomes SinewUInt8Member.
uint32_t MemberTypeOfElement(int elementType)
{
    switch (elementType) {
    case ElementType::Float32:
        return SinewReal32Member;
    case ElementType::Int8:
        return SinewInt8Member;
    case ElementType::UInt16:
        return SinewUInt16Member;
    case ElementType::Int16:
        return SinewInt16Member;
    case ElementType::UInt32:
        return SinewUInt32Member;
    case ElementType::Int32:
        return SinewInt32Member;
    default:
        return SinewUInt8Member;
    }
}

// BuildVertexType hands these names out in order, so the length of each table has to agree with
// its limit of 2.
const char* const TexCoordNames[] = { "TextureCoordinates0", "TextureCoordinates1" };
const char* const ColorNames[] = { "DiffuseColor0", "DiffuseColor1" };

} // namespace

void Sinew::BuildVertexFormat(const SinewDataTypeMember* vertexType, VertexFormat& format) const
{
    format.Clear();
    // The member array has no count; SinewEndMember ends it. A null type leaves the format empty.
    // Elements keep the members' order and all go to stream 0.
    for (const SinewDataTypeMember* member = vertexType; member != nullptr && member->Type != SinewEndMember;
         ++member) {
        const char* name = member->Name != nullptr ? member->Name : "";
        format.AddElement(
            UsageOfMember(name), ElementTypeOfMember(member->Type), member->ArrayWidth, ShiftOfMember(name), 0);
    }
}

SinewDataTypeMember* Sinew::BuildVertexType(const VertexFormat& format) const
{
    const int count = format.GetElementCount();
    // One record more than the elements is allocated and stays zeroed to end the array, which
    // counts on SinewEndMember being 0. The caller owns the result and gives it back through
    // FreeVertexType; null means the allocation failed.
    auto* members = static_cast<SinewDataTypeMember*>(std::calloc(size_t(count + 1), sizeof(SinewDataTypeMember)));
    if (members == nullptr)
        return nullptr;
    int texCoords = 0;
    int colors = 0;
    for (int i = 0; i < count; ++i) {
        const VertexElement& element = format.GetElement(i);
        SinewDataTypeMember& member = members[i];
        member.Type = MemberTypeOfElement(element.elementType);
        member.ArrayWidth = element.componentCount;
        // The shift travels in Reserved[0]; the names given below carry no "~f" marker.
        member.Reserved[0] = uint32_t(element.fixedPointShift);
        // Elements of other usages, and a third texture coordinate or colour set, keep the null
        // name left by calloc. BuildVertexFormat reads a null name as VertexUsage::Other.
        if (element.usage == VertexUsage::Position)
            member.Name = "Position";
        else if (element.usage == VertexUsage::Normal)
            member.Name = "Normal";
        else if (element.usage == VertexUsage::TexCoord && texCoords < 2)
            member.Name = TexCoordNames[texCoords++];
        else if (element.usage == VertexUsage::Color && colors < 2)
            member.Name = ColorNames[colors++];
    }
    return members;
}

void Sinew::FreeVertexType(SinewDataTypeMember* vertexType)
{
    // One free is enough, since the names point to string constants and not to memory of their
    // own.
    std::free(vertexType);
}

void StripVertexFormat(const VertexFormat& source, VertexFormat& destination, bool keepColours)
{
    // A copy first, so that a format can be stripped in place.
    const VertexFormat from = source;
    destination.Clear();
    for (const VertexElement& element : from.GetElements()) {
        if (element.usage == VertexUsage::Other)
            continue;
        // A colour in another layout shrinks to one packed UInt32: four Float32 components, 16
        // bytes, become 4 bytes. Only the format is described here; converting the vertex data is
        // a separate matter.
        if (element.usage == VertexUsage::Color && element.elementType != ElementType::UInt32 && !keepColours)
            destination.AddElement(VertexUsage::Color, ElementType::UInt32, 1, element.fixedPointShift, element.stream);
        else
            destination.AddElement(
                element.usage, element.elementType, element.componentCount, element.fixedPointShift, element.stream);
    }
}

} // namespace Anim
