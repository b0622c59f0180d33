// The mouse over an animal, frame by frame: a creature of 2,000 skinned
// vertices (a body and a head on a swinging neck, one mesh of two
// materials) is updated (its swing sampled), then asked for the body part
// under the mouse and for the surface point there: six picks, each against
// the vertices skinned for this frame. Beside it, the same frame without
// the picks (update and skinning only), so the difference is what picking
// costs. Counters: the skinned vertices, and the heap allocations per frame.
#include "Game/Characters/PickableGameModel.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "bench/Support/AllocationCount.h"
#include "bench/Support/CreatureModel.h"
#include "bench/Support/ModelStage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int VertexCount = CreatureModel::VertexCount;

// The creature loaded in a temporary common folder, swinging endlessly,
// seen along +z by a camera 6 units in front of it on the null device.
class CreatureScene
{
public:
    CreatureScene()
    {
        ModelStage::Save("common/models/creature/creature.sn2", CreatureModel::Bytes());
        ModelStage::Save("common/animations/creature_swing.sn2", CreatureModel::SwingBytes());
        GraphicsManager* graphics = GraphicsManager::Instance();
        graphics->SetMatrix(
            Matrix4::LookDirection(Vector3(0.0f, 0.0f, -6.0f), Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.0f)),
            MatrixStack::View);
        graphics->SetMatrix(
            Matrix4::PerspectiveFov(HalfPi, 800.0f / 600.0f, 1.0f, 100.0f, true), MatrixStack::Projection);
        Anim::Sinew* sinew = Anim::Sinew::Instance();
        sinew->LoadFile("<CP>/models/creature/creature.sn2", 0, false);
        sinew->LoadFile("<CP>/animations/creature_swing.sn2", 0, false);
        creature = std::make_unique<PickableGameModel>(sinew->FindModelTemplate("Creature")->Instantiate());
        creature->PlayAnimation("creature_swing", true, 1.0f);
    }

    PickableGameModel& Creature() { return *creature; }

private:
    ModelStage stage;
    std::unique_ptr<PickableGameModel> creature;
};

// Over the body, a little off its middle.
const Vector2 Mouse(420.0f, 290.0f);

void Count(benchmark::State& state, long allocationsBefore)
{
    state.counters["vertices"] = double(VertexCount);
    state.counters["allocations/frame"]
        = benchmark::Counter(double(AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void BM_PickingFrame(benchmark::State& state)
{
    CreatureScene scene;
    PickableGameModel& creature = scene.Creature();
    Vector3 position;
    Vector3 normal;
    BodyPart part = BodyPart::Unknown;
    const long before = AllocationCount();
    for (auto _ : state) {
        creature.Update(1.0f / 60.0f);
        part = creature.PickBodyPart(Mouse.x, Mouse.y);
        creature.PickSurface(Mouse, &position, &normal);
        benchmark::DoNotOptimize(part);
        benchmark::DoNotOptimize(position);
    }
    Count(state, before);
    if (part != BodyPart::Chest)
        state.SkipWithError("the mouse is not over the chest");
}

void BM_SkinningFrameWithoutPicks(benchmark::State& state)
{
    CreatureScene scene;
    PickableGameModel& creature = scene.Creature();
    const long before = AllocationCount();
    for (auto _ : state) {
        creature.Update(1.0f / 60.0f);
        creature.UpdateBoneMatrices();
    }
    Count(state, before);
}

BENCHMARK(BM_PickingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinningFrameWithoutPicks)->Unit(benchmark::kMicrosecond);

} // namespace
