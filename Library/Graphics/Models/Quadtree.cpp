/*
 * Sorts items into nested boxes and walks only the branches a tester does not reject. Build copies
 * the item list and BuildNode deals the copy out, each node taking what fits its box and passing
 * it on to its quarters. Traverse then asks the tester about each node it reaches and reports
 * those with items, a parent before its children. Item changes reach the nodes only through
 * another Build.
 */
#include "Library/Graphics/Models/Quadtree.h"

#include <algorithm>

namespace {

// The four quarters of box in x and z, each its whole height: (low x, low
// z), (low x, high z), (high x, low z), (high x, high z).
void Quarter(const AABB& box, AABB (&quarters)[4])
{
    const Vector3 centre = box.GetCenter();
    for (int i = 0; i < 4; ++i) {
        const bool highX = i >= 2;
        const bool highZ = (i & 1) != 0;
        quarters[i].min = Vector3(highX ? centre.x : box.min.x, box.min.y, highZ ? centre.z : box.min.z);
        quarters[i].max = Vector3(highX ? box.max.x : centre.x, box.max.y, highZ ? box.max.z : centre.z);
    }
}

} // namespace

// The frustum's answers are passed on unchanged, so its numbering must match the tester's 0, 1 and
// 2. The tester refers to the caller's frustum, which must outlive it.
int Quadtree::FrustumTester::Classify(const AABB& box, const Sphere& sphere) const
{
    // The sphere is the cheap test; only a sphere the frustum cuts needs the
    // box.
    const int bySphere = frustum.Classify(sphere);
    if (bySphere != Frustum::Cut)
        return bySphere;
    return frustum.Classify(box);
}

int Quadtree::SphereTester::Classify(const AABB& box, const Sphere&) const
{
    return volume.Intersects(box) ? 1 : 2;
}

int Quadtree::RayTester::Classify(const AABB& box, const Sphere&) const
{
    return box.IntersectsRay(ray) ? 1 : 2;
}

int Quadtree::DepthFor(int itemCount)
{
    if (itemCount <= 0)
        return 1;
    int depth = 2;
    // For 100 items, left runs 100, 25, 6 and stops at 1, which raises the depth from 2 to 5.
    for (int left = itemCount; left >= 4; left /= 4)
        ++depth;
    return depth;
}

void Quadtree::AddItem(uintptr_t key, const AABB* bounds, uintptr_t data)
{
    items.push_back(Item { key, bounds, data });
}

void Quadtree::RemoveItem(uintptr_t key)
{
    const auto found = std::find_if(items.begin(), items.end(), [key](const Item& item) { return item.key == key; });
    if (found != items.end())
        items.erase(found);
}

void Quadtree::ClearEntries()
{
    items = {};
}

void Quadtree::Build(int maxDepth, int minEntries)
{
    DeleteNodes();
    AABB box;
    for (const Item& item : items)
        box.Extend(*item.bounds);
    nodeCount = 0;
    // BuildNode removes what it places from the list it is given, so it works on a copy and the
    // items remain for the next Build.
    std::vector<Item> candidates = items;
    root = BuildNode(candidates, box, maxDepth, minEntries);
}

void Quadtree::DeleteNodes()
{
    root.reset();
}

std::unique_ptr<Quadtree::Node> Quadtree::BuildNode(
    std::vector<Item>& candidates, const AABB& box, int depthLeft, int minEntries)
{
    std::vector<Item> taken;
    AABB used;
    // Items that fit are moved to the tail, taken and erased from the caller's list. Later
    // quarters see only the rest, so no item is placed twice, even one that fits two quarters.
    const auto firstLeft = std::stable_partition(
        candidates.begin(), candidates.end(), [&box](const Item& item) { return !box.Contains(*item.bounds); });
    for (auto it = firstLeft; it != candidates.end(); ++it) {
        taken.push_back(*it);
        used.Extend(*it->bounds);
    }
    candidates.erase(firstLeft, candidates.end());
    if (taken.empty())
        return nullptr;

    used.min
        = Vector3(std::max(used.min.x, box.min.x), std::max(used.min.y, box.min.y), std::max(used.min.z, box.min.z));
    used.max
        = Vector3(std::min(used.max.x, box.max.x), std::min(used.max.y, box.max.y), std::min(used.max.z, box.max.z));

    auto node = std::make_unique<Node>();
    if (int(taken.size()) >= minEntries && depthLeft >= 1) {
        AABB quarters[4];
        // The cut runs through the centre of the items' own bounds, not of the box passed in, so a
        // cluster in one corner is still divided.
        Quarter(used, quarters);
        for (const AABB& quarter : quarters) {
            std::unique_ptr<Node> child = BuildNode(taken, quarter, depthLeft - 1, minEntries);
            if (child != nullptr)
                node->children.push_back(std::move(child));
        }
    }
    // The children have removed their items from taken by now; what is left crosses a cut or
    // belongs to a leaf. The list may be empty when children took everything.
    node->items = std::move(taken);
    node->box = used;
    Sphere::FromBox(used, node->sphere);
    ++nodeCount;
    return node;
}

void Quadtree::Traverse(const IIntersectionTester& tester, const HitDelegate& hit)
{
    // Counts tester calls, so nodes below one found wholly inside do not add to it.
    visitCount = 0;
    Visit(root.get(), false, tester, hit);
}

void Quadtree::Visit(const Node* node, bool knownInside, const IIntersectionTester& tester, const HitDelegate& hit)
{
    if (node == nullptr)
        return;
    // Starting at 0 makes a node under a wholly inside parent count as inside without a test, and
    // its children after it.
    int result = 0;
    if (!knownInside) {
        ++visitCount;
        result = tester.Classify(node->box, node->sphere);
        if (result == 2)
            return;
    }
    // The delegate gets a pointer into the tree being walked, so it must not rebuild or delete the
    // nodes.
    if (!node->items.empty())
        hit(tester, node, result == 0);
    for (const std::unique_ptr<Node>& child : node->children)
        Visit(child.get(), result == 0, tester, hit);
}
