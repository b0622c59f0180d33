// Ray questions against a terrain sector of 2,048 triangles (a 32 x 32 grid
// of hills over 64 x 64 units) read back from the null device, one ray per
// iteration: with the 4 x 1 x 4 grid the terrain builds and without one.
// Ground rays drop straight down from 1000 units over 2000, as the ground
// height asks; pick rays slant across the sector from a camera above it.
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Library/World/Collision/CollisionMesh.h"
#include "tests/Library/World/Collision/TestMeshes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int RayCount = 256;

std::vector<Ray> Rays(bool ground)
{
    SetSeed(46);
    std::vector<Ray> rays;
    for (int i = 0; i < RayCount; ++i) {
        const Vector3 target(RandomFloat() * 64.0f, 0.0f, RandomFloat() * 64.0f);
        Ray ray;
        if (ground)
            ray = Ray(Vector3(target.x, 1000.0f, target.z), Vector3(0.0f, -1.0f, 0.0f), 2000.0f);
        else
            ray.SetFromPoints(Vector3(32.0f, 40.0f, -30.0f), target + Vector3(0.0f, -5.0f, 0.0f));
        rays.push_back(ray);
    }
    return rays;
}

void BM_CollisionMeshRay(benchmark::State& state)
{
    const bool gridded = state.range(0) != 0;
    const bool ground = state.range(1) != 0;
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->Init(std::make_unique<Gfx::NullRenderDevice>());
    {
        const std::unique_ptr<Mesh> sector = MakeMesh(
            HeightGrid(32, 64.0f, [](float x, float z) { return 2.0f * std::sin(x * 0.1f) * std::cos(z * 0.13f); }));
        CollisionMesh collision;
        collision.SetMesh(sector.get(), Matrix4::Translation(100.0f, 0.0f, 100.0f));
        if (gridded)
            collision.BuildGrid(4, 1, 4);
        std::vector<Ray> rays = Rays(ground);
        for (Ray& ray : rays)
            ray.origin += Vector3(100.0f, 0.0f, 100.0f);
        int next = 0;
        int hits = 0;
        for (auto _ : state) {
            hits += collision.IntersectRay(rays[size_t(next)], false) ? 1 : 0;
            next = (next + 1) % RayCount;
        }
        state.counters["hit share"] = double(hits) / double(state.iterations());
    }
    graphics->Exit();
}

} // namespace

BENCHMARK(BM_CollisionMeshRay)
    ->ArgNames({ "grid", "ground" })
    ->Args({ 0, 1 })
    ->Args({ 1, 1 })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 });
