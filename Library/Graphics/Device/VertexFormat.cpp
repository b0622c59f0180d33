/*
 * Keeps the element list of a vertex layout and derives offsets, strides, usage indices and the
 * stream count from it. Both AddElement forms end in Layout, which works everything out again from
 * the first element, so positional values passed in with an element do not survive. The lookups
 * scan the list in order and answer -1 when nothing matches. The comparisons all rest on
 * ElementsEqual, either over whole lists or over the run of one stream.
 */
#include "Library/Graphics/Device/VertexFormat.h"

#include <algorithm>

VertexFormat& VertexFormat::operator=(const VertexFormat& other)
{
    if (this != &other && !(*this == other)) {
        streamCount = other.streamCount;
        elements = other.elements;
    }
    return *this;
}

VertexFormat VertexFormat::PositionColorTexCoord()
{
    VertexFormat format;
    format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    format.AddElement(VertexUsage::Color, ElementType::UInt32, 1);
    format.AddElement(VertexUsage::TexCoord, ElementType::Float32, 2);
    return format;
}

void VertexFormat::AddElement(int usage, int elementType, int componentCount, int fixedPointShift, int stream)
{
    VertexElement element(usage, elementType, componentCount, fixedPointShift);
    element.stream = stream;
    element.stride = 0;
    AddElement(element);
}

void VertexFormat::AddElement(const VertexElement& element)
{
    elements.push_back(element);
    Layout();
}

void VertexFormat::SetStreamStride(int stream, int stride)
{
    for (VertexElement& element : elements) {
        if (element.stream == stream)
            element.stride = stride;
    }
}

// Walks the list with a running offset that starts again at 0 whenever the stream changes, so
// elements of one stream must be appended next to each other. For position (12 bytes), colour (4)
// and texture coordinates (8) in stream 0 the offsets become 0, 12 and 16, while the stride of the
// stream grows from 12 to 16 to 24.
void VertexFormat::Layout()
{
    int stream = 0;
    int stride = 0;
    int offset = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        VertexElement& element = elements[i];
        if (element.stream != stream) {
            SetStreamStride(stream, stride);
            stream = element.stream;
            stride = 0;
            offset = 0;
        }
        element.offset = offset;
        stride += element.GetSize();
        // Written to all elements of the stream each time, so the earlier ones also end with the
        // full stride.
        SetStreamStride(stream, stride);
        streamCount = std::max(streamCount, element.stream + 1);
        element.usageIndex = GetUsageIndex(int(i));
        offset += element.GetSize();
    }
}

int VertexFormat::GetStride(int stream) const
{
    const int first = FirstElementOfStream(stream);
    return first < 0 ? -1 : elements[first].stride;
}

int VertexFormat::FirstElementOfStream(int stream) const
{
    for (int i = 0; i < GetElementCount(); ++i) {
        if (elements[i].stream == stream)
            return i;
    }
    return -1;
}

int VertexFormat::LastElementOfStream(int stream) const
{
    for (int i = GetElementCount() - 1; i >= 0; --i) {
        if (elements[i].stream == stream)
            return i;
    }
    return -1;
}

// Measures from the first to the last position, so the stream must be present and its elements
// contiguous: first 2 and last 4 make 3.
int VertexFormat::ElementCountOfStream(int stream) const
{
    return LastElementOfStream(stream) - FirstElementOfStream(stream) + 1;
}

int VertexFormat::GetUsageIndex(int i) const
{
    return int(std::count_if(elements.begin(), elements.begin() + i,
        [&](const VertexElement& earlier) { return earlier.usage == elements[i].usage; }));
}

int VertexFormat::CountUsage(int usage) const
{
    return int(std::count_if(
        elements.begin(), elements.end(), [usage](const VertexElement& element) { return element.usage == usage; }));
}

int VertexFormat::FindElement(int usage, int n) const
{
    for (int i = 0; i < GetElementCount(); ++i) {
        // n counts down only on elements of the wanted usage. With n = 1 the first match lowers it
        // to 0 and the second match is returned.
        if (elements[i].usage == usage && n-- == 0)
            return i;
    }
    return -1;
}

bool VertexFormat::ElementsEqual(const VertexElement& a, const VertexElement& b)
{
    return a.usage == b.usage && a.elementType == b.elementType && a.componentCount == b.componentCount
        && a.offset == b.offset && a.stride == b.stride;
}

bool VertexFormat::operator==(const VertexFormat& other) const
{
    return std::ranges::equal(elements, other.elements, ElementsEqual);
}

bool VertexFormat::StreamEquals(int stream, const VertexFormat& other) const
{
    const int first = FirstElementOfStream(stream);
    // The equal count also keeps the comparison below, which has no end for its second range,
    // inside this list.
    if (first < 0 || ElementCountOfStream(stream) != other.GetElementCount())
        return false;
    return std::equal(other.elements.begin(), other.elements.end(), elements.begin() + first, ElementsEqual);
}
