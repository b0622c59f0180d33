// Any bytes as a packed XML block, then a walk over every node and
// attribute the way a reader of the tree would take them.
#include "Library/Core/Data/PackedXmlNode.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

size_t Walk(const PackedXmlNode& node, int depth)
{
    size_t sum = std::strlen(node.GetName()) + std::strlen(node.GetText()) + std::strlen(node.GetAttribute("name"))
        + static_cast<size_t>(node.GetAttributeInt("id"));
    if (depth > 64)
        return sum;
    for (int i = 0; i < node.GetChildCount(); ++i)
        sum += Walk(node.GetChild(i), depth + 1);
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const int length = static_cast<int>(size);
    Walk(PackedXmlNode(data, length, 0, length), 0);
    return 0;
}
