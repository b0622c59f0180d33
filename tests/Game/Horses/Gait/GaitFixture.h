// A ridden horse's gait machine over the null graphics device: a pony (one
// root bone "Pony") with every riding animation of the horse written as a
// clip of its own, and a rider ("Jockey") with a few, in a temporary
// common folder. The clips stand still; only their lengths matter, and
// they are long enough for every hand-over of the machine.
#pragma once

#include "Game/Horses/Gait/RidingAnimations.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "tests/Library/Graphics/Sinew/SinewFixture.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"

#include <memory>
#include <string>

class GaitTest : public SinewTest
{
protected:
    using Kind = RidingAnimations::ModelKind;

    void SetUp() override
    {
        SinewTest::SetUp();
        WriteModel("Pony");
        WriteModel("Jockey");
        for (int slot = 1; slot < RidingAnimations::SlotCount; ++slot)
            WriteClip(RidingAnimations::GetHorseAnimationName(slot).CStr(), "Pony", HorseClipSeconds(slot));
        for (int slot : { 1, 17, 43 })
            WriteClip(RidingAnimations::GetAnimationName(RidingAnimations::RiderModel, slot).CStr(), "Jockey", 1.4f);
        Quiet([] {
            RidingAnimations::LoadAnimations(RidingAnimations::HorseModel, false, false);
            RidingAnimations::LoadAnimations(RidingAnimations::RiderModel, false, false);
        });
        ASSERT_NE(Load("<CP>/models/Pony.sn2"), nullptr);
        ASSERT_NE(Load("<CP>/models/Jockey.sn2"), nullptr);
        horse.reset(scene->FindModelTemplate("Pony")->Instantiate());
        rider.reset(scene->FindModelTemplate("Jockey")->Instantiate());
        riding = std::make_unique<RidingAnimations>(horse.get());
    }

    void TearDown() override
    {
        riding.reset();
        rider.reset();
        horse.reset();
        SinewTest::TearDown();
    }

    // The clip lengths in seconds; a test may make one other.
    virtual float HorseClipSeconds(int slot) const
    {
        switch (slot) {
        case 17: // WalkLoop and its leans
        case 15:
        case 16:
            return 1.4f;
        case 18: // WalkStart, WalkStop
        case 19:
            return 1.0f;
        case 5: // CanterStop
            return 1.2f;
        case 8: // CanterLoop, TrotLoop and their leans
        case 6:
        case 7:
        case 14:
        case 12:
        case 13:
            return 1.0f;
        case 11: // GallopLoop and its leans
        case 9:
        case 10:
            return 0.8f;
        default:
            return 2.0f;
        }
    }

    // One frame: the models' clocks run, then the machine follows.
    void Step(float dt = Frame)
    {
        horse->Update(dt);
        rider->Update(dt);
        riding->Update(dt);
    }

    // Frames until the machine stands in state with no change running, at
    // most seconds long; the time it took, or -1.
    float RunUntil(int state, float seconds = 10.0f)
    {
        for (float t = 0.0f; t <= seconds; t += Frame) {
            if (riding->GetCurrentState() == state)
                return t;
            Step();
        }
        return -1.0f;
    }

    // Frames until no change runs; the time it took, or -1.
    float RunUntilSteady(float seconds = 10.0f)
    {
        for (float t = 0.0f; t <= seconds; t += Frame) {
            if (riding->GetCurrentState() == riding->GetPreviousState()
                && riding->GetCurrentState() == riding->GetTargetState())
                return t;
            Step();
        }
        return -1.0f;
    }

    // From standing straight into a steady gait, cooled down.
    void Settle(int state)
    {
        riding->Reset();
        riding->StartTransition(Gait::STOPPED, state);
        for (int i = 0; i < 100; ++i)
            Step();
    }

    Anim::AnimationTracker* HorseTracker(int slot) const
    {
        return riding->GetTracker(RidingAnimations::HorseModel, slot);
    }

    static constexpr float Frame = 1.0f / 100.0f;

    std::unique_ptr<Anim::SinewModel> horse;
    std::unique_ptr<Anim::SinewModel> rider;
    std::unique_ptr<RidingAnimations> riding;

private:
    void WriteModel(const std::string& root) const
    {
        Kit::ModelFile file(root + ".scene");
        const Kit::Rig& rig = file.AddRig(Kit::Rig(root));
        Kit::Geometry body;
        body.AddBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f), 0, Kit::Skin::Rigid(0));
        file.AddModel(rig, { file.AddMesh(root + "Body", body, { file.Material("Coat") }, rig) });
        folder.Write("common/models/" + root + ".sn2", file.Bytes());
    }

    void WriteClip(const std::string& name, const std::string& root, float seconds) const
    {
        if (name.empty())
            return;
        Kit::ModelFile file(name + ".anim");
        file.AddAnimation(Kit::Clip(name, seconds).Key(root, 0.0f, {}), Kit::Rig(root), root);
        folder.Write("common/animations/" + name + ".sn2", file.Bytes());
    }
};
