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
#include "bench/Support/ModelStage.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int BodyRings = 31;
constexpr int BodySegments = 39;
constexpr int HeadRings = 23;
constexpr int HeadSegments = 29;
constexpr int VertexCount = (BodyRings + 1) * (BodySegments + 1) + (HeadRings + 1) * (HeadSegments + 1);
static_assert(VertexCount == 2000);

Kit::Rig CreatureRig()
{
    Kit::Rig rig("Creature");
    rig.Add("Neck", "Creature", Vector3(0.0f, 0.5f, 1.2f));
    return rig;
}

std::string CreatureBytes()
{
    Kit::ModelFile file("creature.scene");
    const Kit::Rig& rig = file.AddRig(CreatureRig());
    Kit::Geometry body;
    body.AddEllipsoid(
        Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.6f, 1.5f), 0, Kit::Skin::Between(0, 1), {}, BodyRings, BodySegments);
    body.AddEllipsoid(
        Vector3(0.0f, 1.0f, 1.8f), Vector3(0.5f, 0.5f, 0.5f), 1, Kit::Skin::Rigid(1), {}, HeadRings, HeadSegments);
    SinewMesh* mesh = file.AddMesh("Body", body, { file.Material("ChestFur"), file.Material("HeadFur") }, rig);
    file.AddModel(rig, { mesh });
    return file.Bytes();
}

std::string SwingBytes()
{
    Kit::Clip swing("swing", 2.0f);
    swing.Swing("Neck", Vector3(1.0f, 0.0f, 0.0f), 0.3f, 0.0f);
    Kit::ModelFile file("swing.anim");
    file.AddAnimation(swing, CreatureRig(), "Creature");
    return file.Bytes();
}

// The creature loaded in a temporary common folder, swinging endlessly,
// seen along +z by a camera 6 units in front of it on the null device.
class CreatureScene
{
public:
    CreatureScene()
    {
        ModelStage::Save("common/models/creature/creature.sn2", CreatureBytes());
        ModelStage::Save("common/animations/creature_swing.sn2", SwingBytes());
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
