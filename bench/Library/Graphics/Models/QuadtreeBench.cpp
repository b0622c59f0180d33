// Culling 10,000 boxes against a view frustum: through the quadtree
// (depth 6, split from 4 items) against testing every box on its own.
// Counters: the boxes found visible and the nodes the quadtree tested.
#include "Library/Core/Math/Frustum.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Models/Quadtree.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int BoxCount = 10000;

// Boxes of 1 to 4 units scattered over a 1000 x 1000 field, seen from its
// edge by a camera with the game's perspective.
struct Scene
{
    Scene()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-500.0f, 500.0f);
        std::uniform_real_distribution<float> size(0.5f, 2.0f);
        boxes.reserve(BoxCount);
        for (int i = 0; i < BoxCount; ++i) {
            const Vector3 centre(place(random), size(random), place(random));
            const float half = size(random);
            boxes.emplace_back(centre - Vector3(half, half, half), centre + Vector3(half, half, half));
        }
        for (int i = 0; i < BoxCount; ++i)
            tree.AddItem(uintptr_t(i), &boxes[size_t(i)], 0);
        tree.Build(6, 4);
        const Matrix4 view = Matrix4::LookAt(Vector3(0.0f, 20.0f, -520.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3::Up);
        const Matrix4 projection = Matrix4::PerspectiveFov(Pi * 0.25f, 1.3333334f, 2.0f, 500.0f, true);
        frustum.Set(view * projection);
        frustum.Normalize();
    }

    std::vector<AABB> boxes;
    Quadtree tree;
    Frustum frustum;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

struct Counter
{
    void OnHit(const Quadtree::IIntersectionTester& tester, const Quadtree::Node* node, bool inside)
    {
        for (const Quadtree::Item& item : node->items) {
            if (inside || tester.Classify(*item.bounds, Sphere()) != 2)
                ++visible;
        }
    }
    int visible = 0;
};

// Items are tested on their own boxes only where their node was cut.
class BoxOnlyTester : public Quadtree::IIntersectionTester
{
public:
    explicit BoxOnlyTester(const Frustum& frustum)
        : frustum(frustum)
    {
    }
    int Classify(const AABB& box, const Sphere&) const override { return frustum.Classify(box); }
    const Frustum& frustum;
};

void ThroughTheQuadtree(benchmark::State& state)
{
    Scene& scene = TheScene();
    const Quadtree::FrustumTester tester(scene.frustum);
    const BoxOnlyTester items(scene.frustum);
    int visible = 0;
    for (auto _ : state) {
        Counter counter;
        // The nodes by sphere and box, the items of cut nodes by their box.
        struct Bridge
        {
            void OnHit(const Quadtree::IIntersectionTester&, const Quadtree::Node* node, bool inside)
            {
                counter->OnHit(*items, node, inside);
            }
            Counter* counter;
            const BoxOnlyTester* items;
        } bridge { &counter, &items };
        scene.tree.Traverse(tester, Quadtree::HitDelegate(&bridge, &Bridge::OnHit));
        visible = counter.visible;
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    state.counters["nodes tested"] = scene.tree.GetVisitCount();
}
BENCHMARK(ThroughTheQuadtree);

void EveryBoxOnItsOwn(benchmark::State& state)
{
    Scene& scene = TheScene();
    int visible = 0;
    for (auto _ : state) {
        visible = 0;
        for (const AABB& box : scene.boxes) {
            if (scene.frustum.Classify(box) != Frustum::Outside)
                ++visible;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
}
BENCHMARK(EveryBoxOnItsOwn);

} // namespace
