// One node of the eight-way tree: inner (eight children), leaf (the items
// that meet its box) or empty.
#pragma once

#include "Library/Core/Math/AABB.h"

#include <cstdint>
#include <memory>
#include <vector>

class OctreeNode
{
public:
    enum Kind : int
    {
        Inner = 0,
        Leaf = 1,
        Empty = 2
    };

    struct Item
    {
        uintptr_t key = 0;
        const AABB* bounds = nullptr;
    };

    int kind = Empty;
    // Inner nodes only, in x-major, then y, then z order.
    std::unique_ptr<OctreeNode[]> children;
    // Leaves only.
    std::vector<Item> items;
    AABB box;
};
