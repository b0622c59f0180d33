// Frames of the player's horses on the null devices, the models written
// with the sample kit's horse, tack and biped skeletons:
// - BM_RiddenHorseModelFrame: one horse ridden as the riding state rides
//   it: the rider steers (a slow sway), the gait changes every half second
//   (up to the gallop and back down to the walk), the horse's update runs
//   the steering, the gait machine of horse, rider and tack, the hooves
//   (every leg bobs, so each hoof comes down once a cycle, on a blend of
//   grass and dirt, with particles and two hoof sounds), and the horse,
//   rider, tack and effects are drawn.
// - BM_FourYardHorsesFrame: the yard's four horses through the horse
//   manager: culled, updated (two walk their paths, one turns on the
//   spot, one stands; the yard's loops blend), drawn and drawn tinted.
#include "Game/Characters/ModelManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Gait/HorseMovementEffects.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Library/Audio/AudioEventList.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "bench/Support/ModelStage.h"
#include "tests/Game/Horses/YardHorseFiles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times whole horses, first one under a rider and then the yard's group, on a shared scene that
// writes and loads the files and cleans up the global managers. Each benchmark builds its own
// scene, makes horses through it by slot, defines a step for one frame, and runs that step 120
// times before the timed loop. The horses belong to the horse manager and live until the scene's
// destructor, which runs after the benchmark's other locals are gone; whatever a horse borrows
// from those locals must be taken back first.
constexpr float Frame = 1.0f / 60.0f;
// The order sets the phase in WriteClip: 0, 0.25, 0.5 and 0.75 of the cycle. The names must match
// bones of the kit's horse rig.
constexpr const char* Hooves[] = { "bjBall_R", "bjBall_L", "bjToe1_R", "bjToe1_L" };

class HorseScene
{
public:
    // Files are written before anything loads them, as every load here reads from disk. The riding
    // clips are loaded a model kind at a time by RidingAnimations; the yard's loops go one by one
    // through Load.
    HorseScene()
    {
        const Kit::Rig horse = Kit::Rig::Horse(HorseData::GetSkeletonName());
        const Kit::Rig tack = Kit::Rig::Tack(HorseData::GetTackName());
        const Kit::Rig rider = Kit::Rig::Biped("Jockey");
        WriteModel("common/models/Horse_Generic_Model.sn2", horse, "");
        const HorseData record = YardHorseFiles::Record(0);
        WriteModel(YardHorseFiles::Common(record.GetBodyModelFile()), horse, record.GetBodyMeshName());
        WriteModel(YardHorseFiles::Common(HorseData::GetTackModelFile()), tack, "");
        WriteModel("common/models/Jockey.sn2", rider, "JockeyBody");
        const struct
        {
            // The rigs are held by reference, which is fine because they are locals that outlive
            // this table.
            RidingAnimations::ModelKind kind;
            const Kit::Rig& rig;
        } models[] = { { RidingAnimations::HorseModel, horse }, { RidingAnimations::TackModel, tack },
            { RidingAnimations::RiderModel, rider } };
        for (const auto& model : models) {
            for (int slot = 1; slot < RidingAnimations::SlotCount; ++slot)
                WriteClip(RidingAnimations::GetAnimationName(model.kind, slot).CStr(), model.rig);
            RidingAnimations::LoadAnimations(model.kind, false, false);
        }
        for (const char* loop : { "GenericHorse_WalkLoop", "GenericHorse_TurnLeftLoop", "GenericHorse_TurnRightLoop" })
            Load(loop, horse);
        for (const char* loop : { "GenericTack_WalkLoop", "GenericTack_TurnLeftLoop", "GenericTack_TurnRightLoop" })
            Load(loop, tack);
        // The ridden benchmark looks up the "Jockey" template by name, so its file has to be
        // loaded by then.
        Anim::Sinew::Instance()->LoadFile("<CP>/models/Jockey.sn2", 0, false);
        GameData::Instance()->SetFacilityLevel(GameData::Stable, 2);
        SoundEngine::Instance()->Init();
    }

    // The managers and the game data are singletons that outlast the scene, so all slots are
    // emptied, used or not, and the next scene starts afresh. The horses go before the records
    // they were made from.
    ~HorseScene()
    {
        HorseManager::Instance()->DeleteAll();
        for (int slot = 0; slot < HorseManager::SlotCount; ++slot)
            GameData::Instance()->ClearHorseSlot(slot);
        SoundEngine::Instance()->Shutdown();
    }

    // The record must be in the slot first, since CreateHorse is given just the slot number. The
    // horse stays the manager's; callers must not delete it.
    static Horse* MakeHorse(int slot)
    {
        GameData::Instance()->GetHorseData(slot) = YardHorseFiles::Record(slot);
        return HorseManager::Instance()->CreateHorse(slot);
    }

private:
    static void WriteModel(const std::string& path, const Kit::Rig& rig, const std::string& body)
    {
        ModelStage::Save(path, YardHorseFiles::ModelBytes(rig, body));
    }

    // Every hoof of a horse clip bobs once a cycle, a quarter apart.
    static void WriteClip(const std::string& name, const Kit::Rig& rig)
    {
        if (name.empty())
            return;
        Kit::Clip clip(name, 1.0f);
        // For tack and rider this root key is all the clip holds; the hooves below exist on the
        // horse's skeleton alone.
        clip.Key(rig.RootName(), 0.0f, {});
        if (rig.RootName() == HorseData::GetSkeletonName()) {
            float phase = 0.0f;
            for (const char* hoof : Hooves) {
                clip.Bob(hoof, Vector3(0.0f, 1.0f, 0.0f), 0.2f, phase);
                phase += 0.25f;
            }
        }
        ModelStage::Save("common/animations/" + name + ".sn2", YardHorseFiles::ClipBytes(clip, rig));
    }

    // Write and load belong together here, because these loops are not among the slots that
    // LoadAnimations covers.
    static void Load(const std::string& name, const Kit::Rig& rig)
    {
        WriteClip(name, rig);
        Anim::Sinew::Instance()->LoadFile(("<CP>/animations/" + name + ".sn2").c_str(), 0, false);
    }

    ModelStage stage;
};

void Fill(MovementParticle& effect, std::vector<String> sounds)
{
    effect.soundEffects = std::move(sounds);
    effect.system.SetMaxParticles(32);
    effect.system.Init();
}

// The scene is declared first and so destroyed last, after the tack and rider models. The library
// may call this function several times while it settles the iteration count, so everything set up
// here must be undone by the end.
void BM_RiddenHorseModelFrame(benchmark::State& state)
{
    HorseScene scene;
    auto* list = new AudioEventList;
    for (const char* name : { "grass1", "grass2", "grass3", "grass4", "dirt1", "dirt2", "dirt3", "dirt4" })
        list->AddEvent(name);
    SoundEngine::Instance()->AddEventList(list);
    Cast* cast = CastManager::Instance()->CreateCast("RidingState", "", CastManager::CurrentState);
    Horse* horse = HorseScene::MakeHorse(0);
    std::unique_ptr<Anim::SinewModel> tack(ModelManager::Instance()->CreateTackModel());
    std::unique_ptr<Anim::SinewModel> rider(Anim::Sinew::Instance()->FindModelTemplate("Jockey")->Instantiate());
    horse->SetTackModel(tack.get());
    horse->SetRiderModel(rider.get());
    // The movement effects are fetched after this call, which passes on the cast; tack and rider
    // are already attached by then.
    horse->InitRiding(cast);
    HorseMovementEffects* effects = horse->GetMovementEffects();
    for (int gait = 0; gait < HorseMovementEffects::GaitCount; ++gait) {
        Fill(effects->GetEffect(1, gait), { "grass1", "grass2", "grass3", "grass4" });
        Fill(effects->GetEffect(2, gait), { "dirt1", "dirt2", "dirt3", "dirt4" });
    }
    // These are the two ground types whose effects were filled above; another type would have none
    // of these sounds.
    horse->GetGround().groundType1 = 1;
    horse->GetGround().groundType2 = 2;
    horse->GetGround().tint.a = 0.3f;
    int frame = 0;
    bool climbing = true;
    auto step = [&] {
        ++frame;
        if (frame % 30 == 0) {
            const int gait = horse->GetRidingAnimationState();
            // Gallop turns the direction down, walk turns it up, and a gait between them leaves it
            // as it was.
            climbing = gait == Gait::GALLOP ? false : gait == Gait::WALK ? true : climbing;
            if (climbing)
                horse->StartRidingAnimation();
            else
                horse->SlowRidingAnimation();
        }
        horse->SetSteerInput(0.5f * std::sin(float(frame) * 0.05f));
        horse->Update(Frame);
        rider->Update(Frame);
        tack->Update(Frame);
        SoundEngine::Instance()->Update(Frame);
        // The bone matrices are brought up to date once the frame's updates are done and before
        // the horse is drawn from them.
        horse->UpdateBoneMatrices();
        horse->Render();
        rider->Render();
        tack->Render();
        horse->RenderMovementEffects();
    };
    for (int i = 0; i < 120; ++i)
        step();
    // Counting starts after the warm-up, so the total covers the timed frames alone.
    int touchDowns = 0;
    for (auto _ : state) {
        step();
        // A hoof counts when its last step is no more than one frame old. This small loop is part
        // of the timed work.
        for (int hoof = 0; hoof < HorseMovementEffects::HoofCount; ++hoof)
            touchDowns += effects->GetSinceStep(hoof) <= Frame ? 1 : 0;
    }
    // The division is done by hand and the counter shows it unchanged: 20 touchdowns in 300 frames
    // read as about 0.067.
    state.counters["touchDownsPerFrame"] = benchmark::Counter(double(touchDowns) / double(state.iterations()));
    // The horse outlives both models, which are freed when this function returns while the horse
    // waits for the scene's destructor. Without these two calls it would be left with dangling
    // pointers. Riding is then stopped before the cast it was given is removed.
    horse->SetTackModel(nullptr);
    horse->SetRiderModel(nullptr);
    horse->StopRiding();
    CastManager::Instance()->RemoveCast(cast);
    SoundEngine::Instance()->PopEventList();
}
BENCHMARK(BM_RiddenHorseModelFrame);

// The yard is entered before the horses are made and left while they still exist, as the scene
// deletes them only after this function's body ends.
void BM_FourYardHorsesFrame(benchmark::State& state)
{
    HorseScene scene;
    YardHorseFiles::EnterYard();
    HorseManager* manager = HorseManager::Instance();
    std::vector<Horse*> horses;
    for (int slot = 0; slot < HorseManager::SlotCount; ++slot) {
        Horse* horse = HorseScene::MakeHorse(slot);
        Matrix4 placed = Matrix4::Identity;
        // The horses stand in a row at x = 0, 3, 6 and 9, all at z = 5.
        placed.SetTranslation(3.0f * float(slot), 0.0f, 5.0f);
        horse->SetTransform(placed);
        horse->StartWalkAnimations();
        horses.push_back(horse);
    }
    int frame = 0;
    auto step = [&] {
        ++frame;
        // New orders come on frames 1, 121, 241 and so on. The warm-up ends on frame 120, so the
        // first timed step gives orders at once.
        if (frame % 120 == 1) {
            for (int walker : { 0, 1 }) {
                // Each path starts where the horse is now, so a repeated order doesn't make it
                // jump. The path runs 6 units ahead and then about 3.6 at a slant.
                const Vector3 from = horses[size_t(walker)]->GetTransform()->GetTranslation();
                horses[size_t(walker)]->FollowPoints(
                    { from, from + Vector3(0.0f, 0.0f, 6.0f), from + Vector3(2.0f, 0.0f, 9.0f) }, true);
            }
            // The target is relative to the present angle, so every order asks for a fresh turn of
            // 2 radians. Horse 3 gets no order and stands.
            horses[2]->StartTurn(horses[2]->GetAngle() + 2.0f, 0.5f);
        }
        // Visibility is settled first, so the update and both draws of this frame work from the
        // same culling result.
        manager->UpdateVisibility();
        manager->UpdateAll(Frame);
        manager->RenderAll();
        manager->RenderAllWithColor(Color(0.8f, 0.7f, 0.6f, 1.0f));
    };
    for (int i = 0; i < 120; ++i)
        step();
    for (auto _ : state)
        step();
    YardHorseFiles::LeaveYard();
}
BENCHMARK(BM_FourYardHorsesFrame);

} // namespace
