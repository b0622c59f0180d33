// A read-only view of one node of an XML tree packed into a binary block.
//
// Each node starts with six little-endian 16-bit fields: the offset of its
// name, the offset of its text, its child count, its attribute count, its
// size in bytes with all its children, and one unused field. From byte 12
// come the attributes as (name offset, value offset) pairs, then the
// children one after another. Offsets count from the node's start and point
// at zero-terminated texts.
//
// The block comes from outside, so every read is checked against it: a node
// whose header or size does not fit inside its parent (or the block) is
// invalid, and an invalid node has no name, text, children or attributes; a
// text offset that leaves the block, or a text not terminated inside it,
// reads as "". Nothing here ever reads past the block, and every child lies
// strictly inside its parent, so walking a damaged tree always ends. A view
// does not own its block, which must outlive it. Main thread only.
#pragma once

#include <cstdint>

class PackedXmlNode
{
public:
    static constexpr int HeaderBytes = 12;
    static constexpr int AttributeBytes = 4;

    PackedXmlNode() = default;
    // The node at offset of the block, allowed to reach up to limit.
    PackedXmlNode(const unsigned char* block, int blockSize, int offset, int limit);

    bool IsValid() const { return block != nullptr; }
    const char* GetName() const { return TextAt(Field(0)); }
    const char* GetText() const { return TextAt(Field(1)); }
    int GetChildCount() const { return Field(2); }
    int GetAttributeCount() const { return Field(3); }
    // The node with all its children, in bytes.
    int GetSize() const { return Field(4); }

    // The n-th child (from 0), found by stepping over those before it; an
    // invalid node when there is none.
    PackedXmlNode GetChild(int n) const;
    // The value of the first attribute of this name; "" when there is none.
    const char* GetAttribute(const char* name) const;
    int GetAttributeInt(const char* name) const;
    bool HasAttribute(const char* name) const;

    // Prints the node and, below it, its children on the console.
    void Dump() const;

private:
    int Field(int index) const;
    const char* TextAt(int relativeOffset) const;
    // The attribute index of this name, or -1.
    int FindAttribute(const char* name) const;

    const unsigned char* block = nullptr;
    int blockSize = 0;
    int offset = 0;
};
