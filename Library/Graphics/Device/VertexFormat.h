// The layout of a vertex: an ordered list of elements (position, normal,
// texture coordinates, colour ...) with where each lies in which stream.
//
// Contract:
// - Every append lays the list out again: elements of one stream stand
//   together, each at the running offset of its stream, and every element
//   of a stream carries that stream's full stride. Usage indices count the
//   earlier elements of the same usage. The stream count never shrinks.
// - Two formats are equal when they have as many elements and each pair has
//   the same usage, type, component count, offset and stride; stream,
//   fixed-point shift and usage index are not compared.
#pragma once

#include "Library/Graphics/Device/VertexElement.h"

#include <span>
#include <vector>

class VertexFormat
{
public:
    VertexFormat() = default;
    VertexFormat(const VertexFormat& other) = default;
    VertexFormat& operator=(const VertexFormat& other);

    // The common 2D and debug layout: position float x 3, packed colour,
    // texture coordinates float x 2; 24 bytes.
    static VertexFormat PositionColorTexCoord();

    void AddElement(int usage, int elementType, int componentCount, int fixedPointShift = 0, int stream = 0);
    void AddElement(const VertexElement& element);
    void Clear() { elements.clear(); }

    int GetStreamCount() const { return streamCount; }
    // The stride of the stream's first element; -1 when the stream has none.
    int GetStride(int stream) const;
    int FirstElementOfStream(int stream) const;
    int LastElementOfStream(int stream) const;
    int ElementCountOfStream(int stream) const;
    int GetUsageIndex(int i) const;
    int CountUsage(int usage) const;
    bool HasUsage(int usage) const { return CountUsage(usage) > 0; }
    // The n-th element (from 0) of that usage, or -1.
    int FindElement(int usage, int n) const;

    int GetElementCount() const { return static_cast<int>(elements.size()); }
    const VertexElement& GetElement(int i) const { return elements[i]; }
    std::span<const VertexElement> GetElements() const { return elements; }

    bool operator==(const VertexFormat& other) const;
    // The elements of that stream, element by element, are all of other's.
    bool StreamEquals(int stream, const VertexFormat& other) const;

    static bool ElementsEqual(const VertexElement& a, const VertexElement& b);

private:
    void Layout();
    void SetStreamStride(int stream, int stride);

    int streamCount = 0;
    std::vector<VertexElement> elements;
};
