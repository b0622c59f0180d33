// An eight-way tree of boxes over objects with axis-aligned bounds. An item
// that meets several children is held by each of them. The game itself
// culls through the quadtree; this one serves point lookups.
#pragma once

#include "Library/Core/Base/Delegate.h"
#include "Library/Graphics/Models/OctreeNode.h"

class Octree
{
public:
    using Item = OctreeNode::Item;
    using LeafDelegate = Delegate<void, const OctreeNode&, bool>;

    Octree();

    void AddItem(uintptr_t key, const AABB* bounds);
    // Removes the first item with that key.
    void RemoveItem(uintptr_t key);
    // Over the union of all items' bounds, at most depth levels below the
    // root.
    void Build(int depth);
    // Frees the nodes; the root becomes empty.
    void Reset();
    // The leaf or empty node holding the point, or the empty node.
    const OctreeNode& FindLeaf(const Vector3& point) const;
    // Every leaf that holds items, in child order, with the flag true.
    void VisitLeaves(const LeafDelegate& visitor) const;

    const OctreeNode& GetRoot() const { return root; }
    int GetChildrenPerNode() const { return childrenPerNode; }

private:
    void BuildNode(OctreeNode& node, const std::vector<Item>& candidates, const AABB& box, int depthLeft);
    const OctreeNode& FindLeaf(const OctreeNode& node, const Vector3& point) const;
    void VisitLeaves(const OctreeNode& node, const LeafDelegate& visitor) const;

    std::vector<Item> items;
    OctreeNode root;
    int childrenPerNode = 8;
    OctreeNode emptyNode;
};
