// A riding frame on the null devices: the state's whole update and drawing
// with the ridden horse (its 40 hoof and head-wind particle systems live
// with it), 30 fences around it and 20 pick-ups near it, so every frame
// runs the probes, the avoidance search, the collision rounds, the pick-up
// scan and the drawing of the level. The horse is urged on once a second,
// so the gaits and the cameras change as they do on a ride.
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Places/RidingState.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "bench/Support/ModelStage.h"
#include "tests/Game/Horses/YardHorseFiles.h"
#include "tests/Library/World/ArchetypeModels.h"
#include "tools/Kit/LevelText.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int FenceCount = 30;
constexpr int PickUpCount = 20;

// Holds the spur for one frame a second.
class Spur : public InputMapper
{
public:
    bool StartMapping(const char*) override { return true; }
    bool StopMapping(const char*) override { return true; }
    float GetValue(int action, int) override { return action == RidingState::UrgeOn ? Flag(frame % 60 == 0) : 0.0f; }
    void Update(float) override { }
    bool HasAnyInput() override { return true; }

    int frame = 0;
};

class RidingScene
{
public:
    RidingScene()
    {
        const Kit::Rig horse = Kit::Rig::Horse(HorseData::GetSkeletonName());
        const Kit::Rig tack = Kit::Rig::Tack(HorseData::GetTackName());
        ModelStage::Save("common/models/Horse_Generic_Model.sn2", YardHorseFiles::ModelBytes(horse, ""));
        const HorseData record = YardHorseFiles::Record(0);
        ModelStage::Save(YardHorseFiles::Common(record.GetBodyModelFile()),
            YardHorseFiles::ModelBytes(horse, record.GetBodyMeshName()));
        ModelStage::Save(YardHorseFiles::Common(HorseData::GetTackModelFile()), YardHorseFiles::ModelBytes(tack, ""));
        for (int slot = 1; slot < RidingAnimations::SlotCount; ++slot) {
            WriteClip(RidingAnimations::GetAnimationName(RidingAnimations::HorseModel, slot).CStr(), horse);
            WriteClip(RidingAnimations::GetAnimationName(RidingAnimations::TackModel, slot).CStr(), tack);
        }
        WriteLevel();
        GameData::Instance()->GetHorseData(0) = record;
        GameData::Instance()->SetCurrentHorse(0);
        InputController::Instance()->SetEnabled(true);
        InputController::Instance()->RegisterInputMapper(&spur);
    }

    ~RidingScene()
    {
        InputController::Instance()->UnregisterInputMapper(&spur);
        GameData::Instance()->ClearHorseSlot(0);
    }

    Spur spur;

private:
    static void WriteClip(const std::string& name, const Kit::Rig& rig)
    {
        if (name.empty())
            return;
        Kit::Clip clip(name, 1.0f);
        clip.Key(rig.RootName(), 0.0f, {});
        ModelStage::Save("common/animations/" + name + ".sn2", YardHorseFiles::ClipBytes(clip, rig));
    }

    // Fences on two rings around the start, pick-ups inside them (none in
    // reach of the horse at the start).
    static void WriteLevel()
    {
        ArchetypeModel fence("Fence");
        fence.Lod("FenceL0");
        fence.Bone("COL_Box", Vector3()).Float("LENGTH", 4.0f).Float("HEIGHT", 1.0f).Float("WIDTH", 0.5f);
        ModelStage::Save("common/models/Fence.sn2", fence.Bytes());
        ArchetypeModel bag("Bag");
        bag.Lod("BagL0");
        ModelStage::Save("common/models/Bag.sn2", bag.Bytes());
        Kit::LevelText fences;
        for (int i = 0; i < FenceCount; ++i) {
            const float turn = 2.0f * Pi * float(i) / float(FenceCount);
            const float radius = i % 2 == 0 ? 4.0f : 9.0f;
            fences.Add("TerrainObstacle", "Fence" + std::to_string(i), "Fence",
                Vector3(radius * std::sin(turn), 0.0f, radius * std::cos(turn)), turn);
        }
        ModelStage::Save("common/levels/fields/obstacle.txt", fences.Text());
        Kit::LevelText pickUps;
        for (int i = 0; i < PickUpCount; ++i) {
            const float turn = 2.0f * Pi * float(i) / float(PickUpCount);
            pickUps.Add("TerrainPickUp", "Bag" + std::to_string(i), "Bag",
                Vector3(3.0f * std::sin(turn), 0.0f, 3.0f * std::cos(turn)));
        }
        ModelStage::Save("common/levels/fields/pickup.txt", pickUps.Text());
    }

    ModelStage stage;
};

void BM_RidingFrame(benchmark::State& state)
{
    RidingScene scene;
    RidingState riding;
    StateParameters parameters;
    parameters.Add("level", "fields");
    riding.SetParameters(parameters);
    riding.Init();
    for (auto _ : state) {
        ++scene.spur.frame;
        riding.Update(Frame);
        riding.Render();
        riding.Render2D();
    }
    riding.Exit();
}
BENCHMARK(BM_RidingFrame);

} // namespace
