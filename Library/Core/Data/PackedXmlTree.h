// A packed XML tree loaded whole from a file: owns the block that
// PackedXmlNode views read (see there for the layout and its checks).
//
// Views taken from a tree are good until the tree loads again, frees its
// block or is destroyed. Main thread only.
#pragma once

#include "Library/Core/Data/PackedXmlNode.h"

#include <vector>

class PackedXmlTree
{
public:
    // Replaces the block with the whole file; false, with a warning, when
    // the file cannot be read (the tree is then empty).
    bool Load(const char* path);
    void Free();

    // The node at the start of the block; invalid when the block holds none.
    PackedXmlNode GetRoot() const;
    int GetSize() const { return static_cast<int>(block.size()); }

private:
    std::vector<unsigned char> block;
};
