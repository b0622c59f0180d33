// Any bytes through the XML reader, then a walk over whatever tree it gives,
// the way the configuration and menu loaders walk it.
#include "Library/Core/Data/XmlParser.h"

#include <cstddef>
#include <cstdint>

namespace {

int Walk(const XmlNode& node)
{
    int sum = node.GetAttributeInt("width", 0) + (node.GetAttributeBool("vsync", true) ? 1 : 0);
    for (int i = 0; i < node.GetAttributeCount(); ++i)
        sum += static_cast<int>(node.GetAttributeAt(i).value.Length());
    for (int i = 0; i < node.GetChildCount(); ++i)
        sum += Walk(*node.GetChildAt(i));
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    XmlParser parser;
    const auto root = parser.ParseText(reinterpret_cast<const char*>(data), static_cast<int>(size), "fuzz.xml");
    if (root != nullptr)
        Walk(*root);
    return 0;
}
