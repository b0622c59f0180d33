// Sorts objects with axis-aligned bounds into a tree of nested boxes split
// in x and z (never in y), so that a test (a frustum, a sphere, a ray)
// reaches only the objects in the nodes it does not reject.
//
// Contract:
// - The tree owns neither the objects nor their bounds: an item is a key, a
//   pointer to the object's box and one more value. A moved object needs a
//   rebuild.
// - An item sits in the deepest node whose box holds it whole; items that
//   cross a cut stay in the node above.
// - A traversal reports whole nodes that hold items to a delegate, with
//   whether the node lies wholly inside the test; below a node found wholly
//   inside nothing is tested again. Only the frustum tester ever finds a
//   node wholly inside: a sphere or a ray hands every item over to be
//   tested one by one.
// - The terrain builds with MinEntries and a depth of DepthFor its count.
#pragma once

#include "Library/Core/Base/Delegate.h"
#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Frustum.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"

#include <cstdint>
#include <memory>
#include <vector>

class Quadtree
{
public:
    struct Item
    {
        uintptr_t key = 0;
        const AABB* bounds = nullptr;
        uintptr_t data = 0;
    };

    class Node
    {
    public:
        // Empty lists stand for none.
        std::vector<std::unique_ptr<Node>> children;
        std::vector<Item> items;
        AABB box;
        Sphere sphere;
    };

    // Answers 0 when the node lies wholly inside the test volume, 1 when it
    // meets it, 2 when it lies outside.
    class IIntersectionTester
    {
    public:
        virtual ~IIntersectionTester() = default;
        virtual int Classify(const AABB& box, const Sphere& sphere) const = 0;
    };

    class FrustumTester : public IIntersectionTester
    {
    public:
        explicit FrustumTester(const Frustum& frustum)
            : frustum(frustum)
        {
        }
        int Classify(const AABB& box, const Sphere& sphere) const override;

    private:
        const Frustum& frustum;
    };

    // Never answers 0: nodes are met or missed.
    class SphereTester : public IIntersectionTester
    {
    public:
        explicit SphereTester(const Sphere& sphere)
            : volume(sphere)
        {
        }
        int Classify(const AABB& box, const Sphere& sphere) const override;

    private:
        Sphere volume;
    };

    // A ray has no inside: nodes are met or missed.
    class RayTester : public IIntersectionTester
    {
    public:
        explicit RayTester(const Ray& ray)
            : ray(ray)
        {
        }
        int Classify(const AABB& box, const Sphere& sphere) const override;

    private:
        Ray ray;
    };

    using HitDelegate = Delegate<void, const IIntersectionTester&, const Node*, bool>;

    Quadtree() = default;
    ~Quadtree() = default;
    Quadtree(const Quadtree&) = delete;
    Quadtree& operator=(const Quadtree&) = delete;

    // A node with fewer items than this is a leaf, in the terrain's trees.
    static constexpr int MinEntries = 5;
    // The terrain's depth for a count of items: 1 for none, else 2 and one
    // more for each factor of four (1 to 3 give 2, 4 to 15 give 3).
    static int DepthFor(int itemCount);

    void AddItem(uintptr_t key, const AABB* bounds, uintptr_t data);
    // Removes the first item with that key.
    void RemoveItem(uintptr_t key);
    // Forgets every item and frees their storage; the nodes stay.
    void ClearEntries();
    // The renderer's name for the same call.
    void ClearItems() { ClearEntries(); }

    void Build(int maxDepth, int minEntries);
    // Frees every node; the items stay.
    void DeleteNodes();
    // The renderer's name for the same call.
    void Clear() { DeleteNodes(); }
    const Node* GetRoot() const { return root.get(); }
    void Traverse(const IIntersectionTester& tester, const HitDelegate& hit);

    int GetVisitCount() const { return visitCount; }
    int GetNodeCount() const { return nodeCount; }
    int GetItemCount() const { return int(items.size()); }

private:
    std::unique_ptr<Node> BuildNode(std::vector<Item>& candidates, const AABB& box, int depthLeft, int minEntries);
    void Visit(const Node* node, bool knownInside, const IIntersectionTester& tester, const HitDelegate& hit);

    std::vector<Item> items;
    std::unique_ptr<Node> root;
    int visitCount = 0;
    int nodeCount = 0;
};
