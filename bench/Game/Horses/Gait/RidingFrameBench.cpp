// One frame of a ridden horse's gait machine and hoof effects on the null
// devices: the horse, the rider and the tack sample and blend their riding
// clips (every slot written, legs swinging), the machine leans with the
// steering, changes gait every half second (up to the gallop and back down
// to the walk), and the four hooves touch down on a blend of grass and
// dirt in turn, each throwing a particle and playing two hoof sounds,
// while the gait's head wind blows.
#include "Game/Horses/Gait/HorseMovementEffects.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Library/Audio/AudioEventList.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "bench/Support/ModelStage.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Builds a small riding scene from generated model and clip files, then times one frame of it. The
// scene writes its rigs, bodies and clips to disk first and loads them back through the same calls
// for all three models, so the horse, tack and rider share one leg layout under different root
// names. The gait machine borrows the models, the effects borrow the cast, and the gait read after
// the machine's update drives the effects. Construction, teardown and a warm-up stay outside the
// timed loop.
constexpr const char* Legs[] = { "LegFR", "LegFL", "LegRR", "LegRL" };

// Bone names are the root name plus the leg, such as "PonyLegFR". Model and clips both take their
// rig from here, so the bones a clip swings are the ones the model has.
Kit::Rig LeggedRig(const std::string& root)
{
    Kit::Rig rig(root);
    for (const char* leg : Legs)
        rig.Add(root + leg, root, Vector3(0.0f, -0.5f, 0.0f));
    return rig;
}

class RidingScene
{
public:
    RidingScene()
    {
        // The order ties three lists together: index 0 is horse, 1 tack, 2 rider, in kinds, roots
        // and models alike. Reordering one alone would pair a kind's clips with another skeleton.
        const RidingAnimations::ModelKind kinds[]
            = { RidingAnimations::HorseModel, RidingAnimations::TackModel, RidingAnimations::RiderModel };
        const char* roots[] = { "Pony", "PonyTack", "Jockey" };
        for (int m = 0; m < RidingAnimations::ModelKindCount; ++m) {
            WriteModel(roots[m]);
            // Slot 0 gets no clip. The files must be on disk before LoadAnimations reads them.
            for (int slot = 1; slot < RidingAnimations::SlotCount; ++slot)
                WriteClip(RidingAnimations::GetAnimationName(kinds[m], slot).CStr(), roots[m]);
            RidingAnimations::LoadAnimations(kinds[m], false, false);
        }
        Anim::Sinew* scene = Anim::Sinew::Instance();
        for (int m = 0; m < RidingAnimations::ModelKindCount; ++m) {
            scene->LoadFile((std::string("<CP>/models/") + roots[m] + ".sn2").c_str(), 0, false);
            models[m].reset(scene->FindModelTemplate(roots[m])->Instantiate());
        }
        riding = std::make_unique<RidingAnimations>(models[0].get());
        riding->SetTackModel(models[1].get());
        riding->SetRiderModel(models[2].get());
        riding->Reset();

        SoundEngine::Instance()->Init();
        auto* list = new AudioEventList;
        for (const char* name : { "grass1", "grass2", "grass3", "grass4", "dirt1", "dirt2", "dirt3", "dirt4" })
            list->AddEvent(name);
        SoundEngine::Instance()->AddEventList(list);
        cast = CastManager::Instance()->CreateCast("RidingState", "", CastManager::CurrentState);
        effects = std::make_unique<HorseMovementEffects>(cast);
        for (int gait = 0; gait < HorseMovementEffects::GaitCount; ++gait) {
            // Ground types 1 and 2 are the pair that Frame passes to OnHoofDown, so both sides of
            // the blend have sounds and an initialised particle system in whichever gait is
            // current.
            Fill(effects->GetEffect(1, gait), { "grass1", "grass2", "grass3", "grass4" });
            Fill(effects->GetEffect(2, gait), { "dirt1", "dirt2", "dirt3", "dirt4" });
            ParticleSystem& wind = effects->GetHeadWind(gait);
            wind.SetMaxParticles(64);
            wind.SetEmissionRate(30.0f);
            wind.Init();
        }
    }

    // Users go before what they point to: the effects before their cast, the gait machine before
    // the models it holds as raw pointers. The stage, declared first, is destroyed last.
    ~RidingScene()
    {
        effects.reset();
        CastManager::Instance()->RemoveCast(cast);
        SoundEngine::Instance()->PopEventList();
        SoundEngine::Instance()->Shutdown();
        riding.reset();
        for (auto& model : models)
            model.reset();
    }

    void Frame()
    {
        constexpr float dt = 1.0f / 60.0f;
        ++frame;
        // At 60 frames a second, 30 frames are the half second between gait changes.
        if (frame % 30 == 0)
            ChangeGait();
        for (auto& model : models)
            model->Update(dt);
        // The steering sways between -0.5 and 0.5; at 0.05 radians a frame one sway takes about
        // 126 frames.
        riding->ApplySteering(0.5f * std::sin(float(frame) * 0.05f));
        riding->Update(dt);
        // Read after the update, so the effects get the gait the machine has now, including a
        // change made this frame.
        const int state = riding->GetCurrentState();
        effects->Update(transform, state, dt);
        // One hoof lands every 6 frames: frame 6 gives hoof 1, 12 gives 2, 18 gives 3, 24 gives 0,
        // so each hoof returns after 24 frames. The position's z wraps at 100 and stays bounded
        // however long the run.
        if (frame % 6 == 0)
            effects->OnHoofDown(1, 2, 0.3f, Vector3(0.0f, 0.0f, float(frame % 100)), (frame / 6) % 4, state);
        SoundEngine::Instance()->Update(dt);
        effects->Render();
        for (auto& model : models)
            model->Render();
    }

private:
    static void WriteModel(const std::string& root)
    {
        Kit::ModelFile file(root + ".scene");
        const Kit::Rig& rig = file.AddRig(LeggedRig(root));
        Kit::Geometry body;
        body.AddBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f), 0, Kit::Skin::Rigid(0));
        file.AddModel(rig, { file.AddMesh(root + "Body", body, { file.Material("Coat") }, rig) });
        ModelStage::Save("common/models/" + root + ".sn2", file.Bytes());
    }

    static void WriteClip(const std::string& name, const std::string& root)
    {
        // A slot without a clip name has nothing to write.
        if (name.empty())
            return;
        Kit::Clip clip(name, 1.5f);
        float phase = 0.0f;
        for (const char* leg : Legs) {
            // The legs start 0, 0.25, 0.5 and 0.75 into the swing, so they don't move in step.
            clip.Swing(root + leg, Vector3(1.0f, 0.0f, 0.0f), 0.4f, phase);
            phase += 0.25f;
        }
        Kit::ModelFile file(name + ".anim");
        file.AddAnimation(clip, LeggedRig(root), root);
        ModelStage::Save("common/animations/" + name + ".sn2", file.Bytes());
    }

    static void Fill(MovementParticle& effect, std::vector<String> sounds)
    {
        effect.soundEffects = std::move(sounds);
        effect.system.SetMaxParticles(32);
        effect.system.Init();
    }

    void ChangeGait()
    {
        // The direction flips only at the two ends; in the gaits between, climbing keeps its
        // value, so the horse goes all the way up before it comes down.
        if (riding->GetCurrentState() == Gait::GALLOP)
            climbing = false;
        else if (riding->GetCurrentState() == Gait::WALK)
            climbing = true;
        if (climbing)
            riding->SpeedUp();
        else
            riding->SlowDown();
    }

    ModelStage stage;
    std::unique_ptr<Anim::SinewModel> models[RidingAnimations::ModelKindCount];
    std::unique_ptr<RidingAnimations> riding;
    Cast* cast = nullptr;
    std::unique_ptr<HorseMovementEffects> effects;
    Matrix4 transform;
    int frame = 0;
    bool climbing = true;
};

void BM_RiddenHorseFrame(benchmark::State& state)
{
    RidingScene scene;
    // Two seconds of warm-up take in four gait changes, at frames 30, 60, 90 and 120.
    for (int i = 0; i < 120; ++i)
        scene.Frame();
    for (auto _ : state)
        scene.Frame();
}
BENCHMARK(BM_RiddenHorseFrame);

} // namespace
