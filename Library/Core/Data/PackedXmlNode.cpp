/*
 * Walks a packed tree by offsets, without unpacking it or allocating nodes. The constructor checks
 * a node's header, attributes and size once, and the accessors then rely on that. Children are
 * views built on demand inside their parent's bounds, and texts are checked each time they are
 * fetched.
 */
#include "Library/Core/Data/PackedXmlNode.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/String.h"

#include <cstring>

PackedXmlNode::PackedXmlNode(const unsigned char* block, int blockSize, int offset, int limit)
{
    if (block == nullptr || offset < 0 || limit > blockSize || offset + HeaderBytes > limit)
        return;
    // The fields are set before the checks because GetSize and GetAttributeCount read through
    // them; a failed check clears them again.
    this->block = block;
    this->blockSize = blockSize;
    this->offset = offset;
    const int size = GetSize();
    const int attributesEnd = HeaderBytes + GetAttributeCount() * AttributeBytes;
    // A node with two attributes needs at least 12 + 2 * 4 = 20 bytes, so a stored size of 19 is
    // refused.
    if (size < attributesEnd || offset + size > limit) {
        this->block = nullptr;
        this->blockSize = 0;
        this->offset = 0;
    }
}

// Does not check index: callers stay within the six header fields or the attribute count the
// constructor has verified. Attribute 1, for example, has its name offset in field 8, at byte 16.
int PackedXmlNode::Field(int index) const
{
    if (block == nullptr)
        return 0;
    const unsigned char* at = block + offset + 2 * index;
    return at[0] | (at[1] << 8);
}

const char* PackedXmlNode::TextAt(int relativeOffset) const
{
    // Stored offsets are unsigned, so only the upper end needs a test. That end is the block's,
    // not the node's, so a text may lie outside its node.
    const int at = offset + relativeOffset;
    if (block == nullptr || at >= blockSize)
        return "";
    const void* end = std::memchr(block + at, '\0', static_cast<size_t>(blockSize - at));
    return end != nullptr ? reinterpret_cast<const char*>(block + at) : "";
}

PackedXmlNode PackedXmlNode::GetChild(int n) const
{
    if (block == nullptr || n < 0 || n >= GetChildCount())
        return {};
    const int end = offset + GetSize();
    int at = offset + HeaderBytes + GetAttributeCount() * AttributeBytes;
    // Ends at child n or at the first invalid one. With one attribute and a first child of 20
    // bytes, the second child starts 12 + 4 + 20 = 36 bytes into the parent.
    for (int i = 0;; ++i) {
        const PackedXmlNode child(block, blockSize, at, end);
        if (!child.IsValid() || i == n)
            return child;
        at += child.GetSize();
    }
}

int PackedXmlNode::FindAttribute(const char* name) const
{
    for (int i = 0; i < GetAttributeCount(); ++i) {
        if (std::strcmp(TextAt(Field(6 + 2 * i)), name) == 0)
            return i;
    }
    return -1;
}

const char* PackedXmlNode::GetAttribute(const char* name) const
{
    const int index = FindAttribute(name);
    return index >= 0 ? TextAt(Field(7 + 2 * index)) : "";
}

// A missing attribute is converted like an empty text; HasAttribute tells the two apart.
int PackedXmlNode::GetAttributeInt(const char* name) const
{
    return String(GetAttribute(name)).ToInt();
}

bool PackedXmlNode::HasAttribute(const char* name) const
{
    return FindAttribute(name) >= 0;
}

void PackedXmlNode::Dump() const
{
    Debug::Print("node name: %s\n", GetName());
    Debug::Print("num children: %d\n", GetChildCount());
    Debug::Print("num attributes: %d\n", GetAttributeCount());
    for (int i = 0; i < GetAttributeCount(); ++i) {
        const int nameOffset = Field(6 + 2 * i);
        const int valueOffset = Field(7 + 2 * i);
        Debug::Print("  attr%d name: (%d) %s\n", i, nameOffset, TextAt(nameOffset));
        Debug::Print("  attr%d value: (%d) %s\n", i, valueOffset, TextAt(valueOffset));
    }
    for (int i = 0; i < GetChildCount(); ++i) {
        const PackedXmlNode child = GetChild(i);
        // Children after an invalid one cannot be located, since its size is unknown.
        if (!child.IsValid())
            return;
        Debug::Print("child %d -> %x\n", i, static_cast<unsigned>(reinterpret_cast<uintptr_t>(block + child.offset)));
        child.Dump();
    }
}
