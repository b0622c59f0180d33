// The player's horses as the yard makes them, over the null graphics
// device: the generic horse skeleton (its four hoof bones and "bjLip")
// with the record's body, the tack skeleton, the yard's standing, walking
// and turning loops of both (1 s each) and every riding animation of the
// horse (2 s each, the walk's 1 s). All stand still but the walk loop, in
// which the right front hoof ("bjBall_R") is lifted 0.3 at 0 s and 1 s and
// down at 0.5 s: one touch-down a cycle. The profile's other part meshes
// and coats are not there and stay away; the horse manager makes the
// horses of the slots the tests fill.
#pragma once

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "tests/Game/Horses/YardHorseFiles.h"
#include "tests/Library/Graphics/Sinew/SinewFixture.h"

#include <string>

class YardHorseTest : public SinewTest
{
protected:
    static constexpr const char* HorseLoops[] = { "GenericHorse_IdleLoop", "GenericHorse_WalkLoop",
        "GenericHorse_TurnLeftLoop", "GenericHorse_TurnRightLoop" };
    static constexpr const char* TackLoops[] = { "GenericTack_Idle", "GenericTack_WalkLoop",
        "GenericTack_TurnLeftLoop", "GenericTack_TurnRightLoop" };

    void SetUp() override
    {
        SinewTest::SetUp();
        const Kit::Rig horse = Kit::Rig::Horse(HorseData::GetSkeletonName());
        const Kit::Rig tack = Kit::Rig::Tack(HorseData::GetTackName());
        WriteModel("common/models/Horse_Generic_Model.sn2", horse, "");
        // The record's body, so that a made horse has its size.
        const HorseData record = YardHorseFiles::Record(0);
        WriteModel(YardHorseFiles::Common(record.GetBodyModelFile()), horse, record.GetBodyMeshName());
        WriteModel(YardHorseFiles::Common(HorseData::GetTackModelFile()), tack, "");
        for (const char* loop : HorseLoops)
            WriteLoop(loop, horse, 1.0f);
        for (const char* loop : TackLoops)
            WriteLoop(loop, tack, 1.0f);
        for (int slot = 1; slot < RidingAnimations::SlotCount; ++slot) {
            const String name = RidingAnimations::GetHorseAnimationName(slot);
            if (name.Length() > 0 && slot != RidingAnimations::IdleSlot && slot != WalkLoopSlot)
                WriteLoop(name.CStr(), horse, 2.0f);
        }
        GameData::Instance()->SetFacilityLevel(GameData::Stable, 2);
        CourtyardMovementEffects::Instance()->Clear();
    }

    void TearDown() override
    {
        Quiet([] { HorseManager::Instance()->DeleteAll(); });
        for (int slot = 0; slot < HorseManager::SlotCount; ++slot)
            GameData::Instance()->ClearHorseSlot(slot);
        CourtyardMovementEffects::Instance()->Clear();
        SinewTest::TearDown();
    }

    // A horse in the profile's slot and its game model.
    Horse* MakeHorse(int slot)
    {
        GameData::Instance()->GetHorseData(slot) = YardHorseFiles::Record(slot);
        Horse* made = nullptr;
        Quiet([&] { made = HorseManager::Instance()->CreateHorse(slot); });
        return made;
    }

    Anim::SinewModel* MakeTack() const
    {
        Anim::SinewModel* made = nullptr;
        Quiet([&] { made = ModelManager::Instance()->CreateTackModel(); });
        return made;
    }

private:
    void WriteModel(const std::string& path, const Kit::Rig& rig, const std::string& body) const
    {
        folder.Write(path, YardHorseFiles::ModelBytes(rig, body));
    }

    static constexpr int WalkLoopSlot = 17;

    void WriteLoop(const char* name, const Kit::Rig& rig, float seconds)
    {
        Kit::Clip clip(name, seconds);
        clip.Key(rig.RootName(), 0.0f, {});
        if (std::string(name) == "GenericHorse_WalkLoop") {
            const Vector3 lifted(0.0f, 0.3f, 0.0f);
            clip.Key("bjBall_R", 0.0f, { {}, lifted }).Key("bjBall_R", 0.5f, {}).Key("bjBall_R", 1.0f, { {}, lifted });
        }
        folder.Write(std::string("common/animations/") + name + ".sn2", YardHorseFiles::ClipBytes(clip, rig));
        EXPECT_NE(Load(("<CP>/animations/" + std::string(name) + ".sn2").c_str()), nullptr) << name;
    }
};
