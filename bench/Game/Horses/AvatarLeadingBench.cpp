// One frame of the avatar leading its horse through the yard, on the null
// device: the player's push, the avatar's update, its scene pass and the
// horse pass, with the horse turning half round in the frame so that its
// capsule is swept through 61 headings 3 degrees apart; beside it the same
// frame with the horse keeping its heading (one swept heading). The level is a
// 40 x 40 yard with 60 fences, boxes of 2 x 2 x 2 units, scattered
// outside a clear middle where avatar and horse stand, so every swept
// step asks the scene and finds nothing (the dearest case).
#include "Game/Data/CourtyardParameters.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "bench/Support/ModelStage.h"
#include "tests/Library/World/ArchetypeModels.h"
#include "tools/Kit/LevelText.h"
#include "tools/Kit/Models/ModelFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int FenceCount = 60;
constexpr float YardSize = 40.0f;
constexpr float FrameSeconds = 1.0f / 60.0f;

std::string BodyFile(const char* root, const char* scene)
{
    Kit::ModelFile file(scene);
    const Kit::Rig& rig = file.AddRig(Kit::Rig(root));
    Kit::Geometry body;
    body.AddBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f), 0, Kit::Skin::Rigid(0));
    file.AddModel(rig, { file.AddMesh(std::string(root) + "Shape", body, { file.Material("Skin") }, rig) });
    return file.Bytes();
}

std::string Fences()
{
    Kit::LevelText fences;
    SetSeed(60);
    for (int i = 0; i < FenceCount; ++i) {
        // Outside the middle 10 x 10, where the avatar and the horse stand.
        Vector3 at(RandomFloat() * YardSize - YardSize / 2.0f, 0.0f, RandomFloat() * YardSize - YardSize / 2.0f);
        if (std::fabs(at.x) < 6.0f && std::fabs(at.z) < 6.0f)
            at.x += at.x < 0.0f ? -6.0f : 6.0f;
        fences.Add("TerrainElement", "Fence_" + std::to_string(i), "Fence", at, RandomFloat() * 6.0f);
    }
    return fences.Text();
}

class LeadingYard
{
public:
    LeadingYard()
    {
        ArchetypeModel fence("Fence");
        fence.Lod("FenceL0");
        fence.Bone("COL_Box", Vector3()).Float("LENGTH", 2.0f).Float("HEIGHT", 2.0f).Float("WIDTH", 2.0f);
        ModelStage::Save("common/models/Fence.sn2", fence.Bytes());
        ModelStage::Save("levels/level.txt", Fences());
        ModelStage::Save("common/models/Horse_Generic_Model.sn2", BodyFile("GenericHorse_RootBone", "horse.scene"));
        ModelStage::Save("common/models/avatar.sn2", BodyFile("Avatar", "avatar.scene"));

        ModelStage::LoadTerrain("levels", { "level" });

        horse = HorseManager::Instance()->CreateHorse(0);
        Anim::Sinew::Instance()->LoadFile("<CP>/models/avatar.sn2", 0, false);
        avatar = std::make_unique<Avatar>(Anim::Sinew::Instance()->FindModelTemplate("Avatar")->Instantiate());
        avatar->SetTransform(Matrix4::Translation(Vector3(1.0f, 0.0f, 1.0f)));
        avatar->TakeHorse(0);
        avatar->ResumeWalking();
    }

    ~LeadingYard()
    {
        avatar.reset();
        HorseManager::Instance()->DeleteAll();
        ModelStage::UnloadTerrain();
    }

    LeadingYard(const LeadingYard&) = delete;
    LeadingYard& operator=(const LeadingYard&) = delete;

    // The horse turns by turn radians each frame, one way then back.
    void Frame(int frame, float turn)
    {
        horse->SetRidingHeading(frame % 2 == 0 ? turn : 0.0f);
        avatar->MoveForward(FrameSeconds);
        avatar->SetRunning(FrameSeconds, false);
        avatar->Update(FrameSeconds);
        avatar->CollideWithScene(FrameSeconds, yard.avatarSceneRadius);
        avatar->CollideWithHorse(FrameSeconds, yard.maxLeashLength, yard.horseCapsuleExtent, yard.horseCapsuleRadius,
            yard.horseAvatarCapsuleExtent, yard.horseAvatarCapsuleRadius, yard.avatarSceneRadius);
    }

    float HorseHeading() const { return horse->GetRidingHeading(); }

private:
    ModelStage stage;
    CourtyardParameters yard;
    Horse* horse = nullptr;
    std::unique_ptr<Avatar> avatar;
};

void BM_AvatarLeadingFrame(benchmark::State& state)
{
    const float turn = float(state.range(0)) * Pi / 180.0f;
    LeadingYard yard;
    int frame = 0;
    float headings = 0.0f;
    for (auto _ : state) {
        yard.Frame(frame++, turn);
        headings += yard.HorseHeading();
    }
    benchmark::DoNotOptimize(headings);
    state.counters["swept headings"] = double(int(turn / Avatar::TurnSweepStep + 0.5f) + 1);
}

} // namespace

BENCHMARK(BM_AvatarLeadingFrame)->ArgName("turn")->Arg(180)->Arg(0)->Unit(benchmark::kMicrosecond);
