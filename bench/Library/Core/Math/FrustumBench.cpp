/*
 * Measures how fast one camera frustum classifies 100,000 boxes, and then the spheres around those
 * same boxes. The frustum and the shapes are built before the timing loop, so only the Classify
 * calls and the counting are timed. Both benchmarks report shapes per second, so the two tests can
 * be compared directly.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "Library/Core/Math/Frustum.h"
#include "Library/Core/Math/Sphere.h"

namespace {

constexpr int BoxCount = 100000;

Frustum CameraFrustum()
{
    const Matrix4 view = Matrix4::LookAt(Vector3(0, 2, -10), Vector3(0, 0, 50), Vector3::Up);
    Frustum frustum;
    frustum.Set(view * Matrix4::PerspectiveFov(HalfPi, 4.0f / 3.0f, 1.0f, 200.0f, true));
    // A sphere test compares plane distances with a radius, which works only for planes with unit
    // normals.
    frustum.Normalize();
    return frustum;
}

// Boxes scattered around the camera, about a third of them in view.
std::vector<AABB> SceneBoxes()
{
    // Reseeded on each call, so both benchmarks work on the same scene.
    SetSeed(5);
    std::vector<AABB> boxes;
    boxes.reserve(BoxCount);
    for (int i = 0; i < BoxCount; ++i) {
        const Vector3 centre(RandomSignedFloat() * 150.0f, RandomSignedFloat() * 20.0f, RandomSignedFloat() * 250.0f);
        const Vector3 half(0.5f + RandomFloat() * 5.0f, 0.5f + RandomFloat() * 5.0f, 0.5f + RandomFloat() * 5.0f);
        boxes.emplace_back(centre - half, centre + half);
    }
    return boxes;
}

void BM_FrustumClassifyBoxes(benchmark::State& state)
{
    const Frustum frustum = CameraFrustum();
    const std::vector<AABB> boxes = SceneBoxes();
    for (auto _ : state) {
        int visible = 0;
        for (const AABB& box : boxes) {
            visible += frustum.Classify(box) != Frustum::Outside;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * BoxCount);
}
BENCHMARK(BM_FrustumClassifyBoxes);

void BM_FrustumClassifySpheres(benchmark::State& state)
{
    const Frustum frustum = CameraFrustum();
    std::vector<Sphere> spheres;
    for (const AABB& box : SceneBoxes()) {
        // Half the box's diagonal reaches its corners: a 2 x 4 x 4 box has diagonal 6 and gets
        // radius 3.
        spheres.emplace_back(box.GetCenter(), box.GetSize().Length() * 0.5f);
    }
    for (auto _ : state) {
        int visible = 0;
        for (const Sphere& sphere : spheres) {
            visible += frustum.Classify(sphere) != Frustum::Outside;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * BoxCount);
}
BENCHMARK(BM_FrustumClassifySpheres);

} // namespace
