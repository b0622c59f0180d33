// Customers and birds, frame by frame, on the null device:
// - the NPC manager's frame with 8 pedestrians strolling their paths: the
//   avatar's sphere and the led horse's capsule pushed out of them
//   (CollideSphere, CollideCapsule), then every NPC updated; beside it the
//   same frame without the collisions, so the difference is what they cost;
// - a flock of 10, 50 and 200 birds flying one frame (the distance table,
//   steering, flapping).
// Counter: the NPCs or birds.
#include "Game/Characters/Population/BoidGroup.h"
#include "Game/Characters/Population/NPC.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Characters/Population/NPCPathManager.h"
#include "Game/Data/GameData.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// One number fills three roles: how many paths Promenade lays, the pedestrian limit it gives the
// manager, and the count BM_NPCFrameWithCollisions expects at the end.
constexpr int Strollers = NPCManager::MaxNPCs;

std::string PersonBytes()
{
    Kit::ModelFile file("person.scene");
    const Kit::Rig& rig = file.AddRig(Kit::Rig::Biped("Avatar_SinewRootBone"));
    Kit::Geometry body;
    body.AddBox(Vector3(0.0f, 0.9f, 0.0f), Vector3(0.2f, 0.9f, 0.1f), 0, Kit::Skin::Rigid(0));
    file.AddModel(rig, { file.AddMesh("PersonBody", body, { file.Material("Body") }, rig) });
    return file.Bytes();
}

std::string BirdBytes()
{
    Kit::ModelFile file("bird.scene");
    const Kit::Rig& rig = file.AddRig(Kit::Rig::Bird("Bird", 0.15f));
    Kit::Geometry body;
    body.AddBox(Vector3(0.0f, 0.05f, 0.0f), Vector3(0.05f, 0.05f, 0.05f), 0, Kit::Skin::Rigid(0));
    file.AddModel(rig, { file.AddMesh("BirdShape", body, { file.Material("Bird_material") }, rig) });
    return file.Bytes();
}

// The clip is built against a rig made with the same arguments as the one in BirdBytes,
// Bird("Bird", 0.15f). Change both together, so that the clip and the model keep matching bones.
std::string FlightBytes()
{
    Kit::ModelFile file("bird_fly.anim");
    file.AddAnimation(Kit::Clip("bird_fly", 0.5f).Swing("bjWing_L", Vector3(0.0f, 0.0f, 1.0f), 0.8f, 0.0f),
        Kit::Rig::Bird("Bird", 0.15f), "Bird");
    return file.Bytes();
}

// The people's and the bird's model files in a temporary common folder,
// the model library and the null device around them.
class PeopleScene
{
public:
    PeopleScene()
    {
        // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/fenhaven-bench-XXXXXX";
        folder = mkdtemp(pattern);
        previous = std::filesystem::current_path();
        // Has to come before the Save calls and the alias: both use paths relative to the working
        // folder, so "<CP>" set to "common" leads to the files just written.
        std::filesystem::current_path(folder);
        Save("common/models/Avatar_Generic_Model.sn2", PersonBytes());
        Save("common/models/bird.sn2", BirdBytes());
        Save("common/animations/bird_fly.sn2", FlightBytes());
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        FileSystem::Instance()->SetAlias("<CP>", "common");
        Anim::Sinew::Instance()->Init();
        // A fixed seed, so that repeated runs start from the same random sequence.
        SetSeed(5);
    }

    // The model library goes down before the device it was set up after. The old working folder is
    // restored before the deletion, so the process isn't left standing in a folder that is gone.
    ~PeopleScene()
    {
        Anim::Sinew::Instance()->Shutdown();
        FileSystem::Instance()->RemoveAlias("<CP>");
        GraphicsManager::Instance()->Exit();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

private:
    static void Save(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anything loads it.
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

// Eight pedestrians side by side on stroll paths running along z, the
// avatar standing in their way and the horse across it.
class Promenade
{
public:
    // The cast is there only while NPCPathManager::Init runs and is removed straight after. The
    // paths themselves live on in the vector.
    Promenade()
    {
        GameData::Instance()->SetTime(10, 0, 0);
        Cast* cast = CastManager::Instance()->CreateCast("NPCPaths", "", CastManager::CurrentState);
        for (int i = 0; i < Strollers; ++i) {
            auto path = std::make_unique<NPCPath>();
            path->SetStartName("FreeRoamingCity");
            path->SetEndName("FreeRoamingCity");
            path->Clear();
            // Strolls lie 0.6 apart: i = 0 runs at x = 0, i = 3 at x = 1.8 and i = 7 at x = 4.2,
            // each from z = 0 to z = 40.
            path->AddPoint(Vector3(float(i) * 0.6f, 0.0f, 0.0f));
            path->AddPoint(Vector3(float(i) * 0.6f, 0.0f, 40.0f));
            path->BuildCurve();
            cast->Add(path.get(), "stroll", false);
            // Moving the unique_ptr leaves the path at its address, so the pointer just given to
            // the cast stays good.
            paths.push_back(std::move(path));
        }
        NPCPathManager::Instance()->Init();
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        manager.Init();
        manager.enablePedestrians = true;
        manager.maximumPedestrians = Strollers;
        // These two updates bring the pedestrians in before the benchmark loop starts, which keeps
        // their arrival out of the measured time.
        manager.Update(0.0f);
        manager.Update(0.1f);
    }

    // The managers are singletons that outlast this object, so both are cleared while the paths
    // still exist (members are destroyed after this body), and the pedestrian settings are put
    // back for the next benchmark.
    ~Promenade()
    {
        manager.Clear();
        NPCPathManager::Instance()->Clear();
        manager.enablePedestrians = false;
        manager.maximumPedestrians = 0;
    }

    // Both shapes are built anew on each call, so nothing a collision does to them carries over
    // and every frame tests the same spots. The avatar's centre at x = 2 is 0.2 from the stroll at
    // x = 1.8.
    void Collide()
    {
        Sphere avatar(Vector3(2.0f, 0.0f, 1.0f), 0.4f);
        Capsule2D horse(Vector2(2.0f, 2.0f), Vector2(1.0f, 0.0f), 1.2f, 0.5f);
        Vector3 push;
        manager.CollideSphere(avatar, push);
        manager.CollideCapsule(horse, push);
        benchmark::DoNotOptimize(push);
    }

    NPCManager& manager = *NPCManager::Instance();

private:
    std::vector<std::unique_ptr<NPCPath>> paths;
};

void Count(benchmark::State& state, const char* what, int count)
{
    state.counters[what] = double(count);
}

// The promenade is declared after the scene and so is destroyed first, clearing its NPCs while the
// model library and device are still up.
void BM_NPCFrameWithCollisions(benchmark::State& state)
{
    PeopleScene scene;
    Promenade promenade;
    for (auto _ : state) {
        promenade.Collide();
        promenade.manager.Update(1.0f / 60.0f);
    }
    Count(state, "npcs", promenade.manager.GetNPCCount());
    // Checked after the loop: a run with fewer pedestrians is reported as an error, not as a
    // cheaper frame.
    if (promenade.manager.GetNPCCount() != Strollers)
        state.SkipWithError("not every pedestrian came");
}

// Setup and time step match BM_NPCFrameWithCollisions, so that subtracting the two leaves only
// Collide.
void BM_NPCFrameWithoutCollisions(benchmark::State& state)
{
    PeopleScene scene;
    Promenade promenade;
    for (auto _ : state)
        promenade.manager.Update(1.0f / 60.0f);
    Count(state, "npcs", promenade.manager.GetNPCCount());
}

void BM_FlockFrame(benchmark::State& state)
{
    PeopleScene scene;
    BoidGroup flock;
    // The size comes from the registered Arg and is set before ResetStatus. With Arg(50), any
    // count but 50 after the loop ends in an error.
    flock.count = int(state.range(0));
    flock.ResetStatus();
    for (auto _ : state)
        flock.Update(1.0f / 60.0f);
    Count(state, "birds", flock.GetBoidCount());
    if (flock.GetBoidCount() != state.range(0))
        state.SkipWithError("the bird model did not load");
}

BENCHMARK(BM_NPCFrameWithCollisions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NPCFrameWithoutCollisions)->Unit(benchmark::kMicrosecond);
// Registers three separate runs, each with its own scene and flock, to show how the cost grows
// with the number of birds.
BENCHMARK(BM_FlockFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
