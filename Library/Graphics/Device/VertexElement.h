// One attribute of a vertex (or the index of an index buffer): what it is,
// how its components are stored and where it lies in which vertex stream.
// A plain value record; vertex formats are ordered lists of them.
#pragma once

namespace VertexUsage {
enum : int
{
    Other = 0,
    Index = 1,
    Position = 2,
    Normal = 3,
    TexCoord = 4,
    Color = 5
};
} // namespace VertexUsage

namespace ElementType {
enum : int
{
    Float32 = 0,
    UInt8 = 1,
    Int8 = 2,
    UInt16 = 3,
    Int16 = 4,
    UInt32 = 5, // also a packed ARGB colour
    Int32 = 6
};

// Bytes of one component; 0 for an unknown type.
constexpr int ComponentBytes(int type)
{
    switch (type) {
    case Float32:
    case UInt32:
    case Int32:
        return 4;
    case UInt8:
    case Int8:
        return 1;
    case UInt16:
    case Int16:
        return 2;
    default:
        return 0;
    }
}
} // namespace ElementType

struct VertexElement
{
    int usage = VertexUsage::Other;
    int elementType = ElementType::Float32;
    int componentCount = 1;
    int stream = 0;
    int offset = 0;
    // Before layout the element's own size; after it, one vertex of its stream.
    int stride = 0;
    int fixedPointShift = 0;
    int usageIndex = 0;

    VertexElement() = default;
    VertexElement(int usage, int elementType, int componentCount, int fixedPointShift = 0)
        : usage(usage)
        , elementType(elementType)
        , componentCount(componentCount)
        , stride(GetSize())
        , fixedPointShift(fixedPointShift)
    {
    }

    int GetSize() const { return ElementType::ComponentBytes(elementType) * componentCount; }

    bool operator==(const VertexElement&) const = default;
};
