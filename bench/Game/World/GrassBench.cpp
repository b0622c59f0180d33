// Grass along a moving camera: each frame the camera rides on 0.1 units
// (6 units a second at 60 frames), then Track, Update and Render, as the
// riding state runs them, over a flat ground that grows grass everywhere,
// on the null device. The disc keeps losing cells behind and filling the
// ones ahead, so recycling and placing are measured with the drawing;
// "allocations/frame" counts the heap allocations of a warm frame, which
// the pool and the cell table keep at none (the null device's log of calls
// is emptied each frame, keeping its room, so its growth is not counted). The second benchmark is the
// regenerating Track (a reset ride), which refills the whole disc.
#include "Game/World/Grass.h"
#include "Game/World/GrassGround.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Meshes/MeshGenerator.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "bench/Support/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float Step = 1.0f / 60.0f;
constexpr float RideSpeed = 6.0f; // units a second

class FlatGround : public GrassGround
{
public:
    explicit FlatGround(Mesh* mesh)
        : mesh(mesh)
    {
    }

    bool GetGroundInfo(float x, float z, Sample& sample) override
    {
        sample.height = 0.0f;
        sample.colour = Color(0.3f, 0.6f, 0.2f, 0.5f);
        sample.normal = Vector3(0.0f, 1.0f, 0.0f);
        sample.mesh = mesh;
        sample.scale = 1.0f;
        return true;
    }

private:
    Mesh* mesh;
};

// Puts the camera at z looking along +z and tells the grass.
void Ride(Grass& grass, float z, bool regenerate)
{
    const Vector3 eye(0.0f, 1.5f, z);
    GraphicsManager::Instance()->SetMatrix(Matrix4::Translation(-eye), MatrixStack::View);
    grass.Track(eye, eye + Vector3(0.0f, 0.0f, 1.0f), regenerate);
}

template <class Frame> void RunGrass(benchmark::State& state, Frame frame)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->Init(std::make_unique<Gfx::NullRenderDevice>());
    {
        SetSeed(48);
        std::unique_ptr<Mesh> mesh(MeshGenerator::CreateBox(0.2f, 0.3f, 0.2f, Color::White));
        FlatGround ground(mesh.get());
        Grass grass;
        grass.SetGround(&ground);
        float z = 0.0f;
        Ride(grass, z, true);
        for (int i = 0; i < 120; ++i) {
            z += RideSpeed * Step;
            frame(grass, z);
        }
        graphics->BeginFrame();
        auto& device = static_cast<Gfx::NullRenderDevice&>(graphics->GetDevice()->GetPlatform());
        frame(grass, z);
        device.ClearCalls();
        const long before = AllocationCount();
        for (auto _ : state) {
            z += RideSpeed * Step;
            frame(grass, z);
            device.ClearCalls();
        }
        state.counters["allocations/frame"]
            = benchmark::Counter(double(AllocationCount() - before) / double(state.iterations()));
        int placed = 0;
        for (int i = 0; i < grass.GetPatchCount(); ++i)
            placed += grass.GetPatch(i).state == GrassPatch::Placed ? 1 : 0;
        state.counters["patches"] = placed;
        graphics->EndFrame();
    }
    graphics->Exit();
}

void BM_GrassAlongMovingCamera(benchmark::State& state)
{
    RunGrass(state, [](Grass& grass, float z) {
        Ride(grass, z, false);
        grass.Update(Step);
        grass.Render();
    });
}
BENCHMARK(BM_GrassAlongMovingCamera)->Unit(benchmark::kMicrosecond);

void BM_GrassRegenerate(benchmark::State& state)
{
    RunGrass(state, [](Grass& grass, float z) { Ride(grass, z, true); });
}
BENCHMARK(BM_GrassRegenerate)->Unit(benchmark::kMicrosecond);

} // namespace
