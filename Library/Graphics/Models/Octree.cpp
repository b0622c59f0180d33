/*
 * Builds a tree of boxes from a flat item list and answers which leaf holds a point. AddItem and
 * RemoveItem change only the list; the nodes keep their own copies of the items, so a change shows
 * after the next Build. Lookups and visits walk the nodes without altering them.
 */
#include "Library/Graphics/Models/Octree.h"

#include <algorithm>

Octree::Octree()
{
    emptyNode.kind = OctreeNode::Empty;
}

// The bounds are kept by pointer and read again by each Build, so they must outlive the item's
// stay here.
void Octree::AddItem(uintptr_t key, const AABB* bounds)
{
    items.push_back(Item { key, bounds });
}

void Octree::RemoveItem(uintptr_t key)
{
    const auto found = std::find_if(items.begin(), items.end(), [key](const Item& item) { return item.key == key; });
    if (found != items.end())
        items.erase(found);
}

void Octree::Reset()
{
    root = OctreeNode();
}

void Octree::Build(int depth)
{
    Reset();
    AABB box;
    for (const Item& item : items)
        box.Extend(*item.bounds);
    BuildNode(root, items, box, depth);
}

void Octree::BuildNode(OctreeNode& node, const std::vector<Item>& candidates, const AABB& box, int depthLeft)
{
    // Filtering the parent's list by overlap is what puts an item that crosses the centre into
    // several children.
    std::vector<Item> met;
    for (const Item& item : candidates) {
        if (item.bounds->Intersects(box))
            met.push_back(item);
    }
    node.box = box;
    // Depth 0 leaves the root alone; depth 1 allows one layer of eight children. The limit also
    // ends the splitting of items that overlap too closely to be parted.
    if (met.size() < 2 || depthLeft < 1) {
        // The kind must be read from the list before the next line moves it away.
        node.kind = met.empty() ? OctreeNode::Empty : OctreeNode::Leaf;
        node.items = std::move(met);
        return;
    }
    node.kind = OctreeNode::Inner;
    node.children = std::make_unique<OctreeNode[]>(size_t(childrenPerNode));
    const Vector3 centre = box.GetCenter();
    int child = 0;
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            for (int z = 0; z < 2; ++z) {
                const AABB part(Vector3(x != 0 ? centre.x : box.min.x, y != 0 ? centre.y : box.min.y,
                                    z != 0 ? centre.z : box.min.z),
                    Vector3(
                        x != 0 ? box.max.x : centre.x, y != 0 ? box.max.y : centre.y, z != 0 ? box.max.z : centre.z));
                // Children are numbered 4x + 2y + z, so child 5 is high x, low y, high z.
                BuildNode(node.children[size_t(child++)], met, part, depthLeft - 1);
            }
        }
    }
}

const OctreeNode& Octree::FindLeaf(const Vector3& point) const
{
    return FindLeaf(root, point);
}

const OctreeNode& Octree::FindLeaf(const OctreeNode& node, const Vector3& point) const
{
    if (!node.box.Contains(point))
        return emptyNode;
    if (node.kind != OctreeNode::Inner)
        return node;
    for (int i = 0; i < childrenPerNode; ++i) {
        const OctreeNode& found = FindLeaf(node.children[size_t(i)], point);
        // An empty child does not end the search, since a point on a shared face may also lie in a
        // later child that has items.
        if (found.kind != OctreeNode::Empty)
            return found;
    }
    return emptyNode;
}

void Octree::VisitLeaves(const LeafDelegate& visitor) const
{
    VisitLeaves(root, visitor);
}

// An item held by several leaves is handed over once with each of them.
void Octree::VisitLeaves(const OctreeNode& node, const LeafDelegate& visitor) const
{
    if (node.kind == OctreeNode::Leaf) {
        visitor(node, true);
        return;
    }
    if (node.kind != OctreeNode::Inner)
        return;
    for (int i = 0; i < childrenPerNode; ++i)
        VisitLeaves(node.children[size_t(i)], visitor);
}
