// An avatar on the critter of CritterFixture.h, with the avatar's walking
// loops written on the critter's rig ("AvatarFemale_WalkLoopNR" walks the
// root 2 units along z in 2 s, like the critter's walk; the others stand),
// and the generic horse skeleton (with a body) from which the horse manager
// makes horses.
#pragma once

#include "tests/Game/Characters/CritterFixture.h"
#include "tests/Game/Horses/YardHorseFiles.h"

#include "Game/Data/CourtyardParameters.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/HorseManager.h"

#include <memory>

class AvatarTest : public CritterTest
{
protected:
    static constexpr const char* WalkLoop = "AvatarFemale_WalkLoopNR";
    static constexpr const char* IdleLoop = "AvatarFemale_IdleNR";
    static constexpr const char* JogLoop = "AvatarFemale_JoggingLoop";

    void SetUp() override
    {
        CritterTest::SetUp();
        WriteClip(Kit::Clip(WalkLoop, 2.0f)
                      .Key("Critter", 0.0f, {})
                      .Key("Critter", 2.0f, { {}, Vector3(0.0f, 0.0f, 2.0f) }));
        for (const char* standing : { IdleLoop, JogLoop, "AvatarMale_WalkLoopNR", "AvatarFemale_WalkLoopSaddleNR",
                 "AvatarFemale_IdleSaddleNR" })
            WriteClip(Kit::Clip(standing, 1.0f).Key("Critter", 0.0f, {}).Key("Critter", 1.0f, {}));
        folder.Write("common/models/Horse_Generic_Model.sn2",
            YardHorseFiles::ModelBytes(Kit::Rig::Horse(HorseData::GetSkeletonName()), "Body"));
        CourtyardParameters::SetAvatarAnimSpeed(CourtyardParameters::DefaultAvatarAnimSpeed);
        avatar = std::make_unique<Avatar>(NewModel("Critter"));
    }

    void TearDown() override
    {
        avatar.reset();
        Quiet([] { HorseManager::Instance()->DeleteAll(); });
        CritterTest::TearDown();
    }

    Horse* MakeHorse(int slot)
    {
        Horse* made = nullptr;
        Quiet([&] { made = HorseManager::Instance()->CreateHorse(slot); });
        return made;
    }

    // Where the avatar stands, and placing it there.
    Vector3 At() const { return avatar->GetTransform()->GetTranslation(); }
    void Place(const Vector3& at) { avatar->SetTransform(Matrix4::Translation(at)); }
    // Moves the model as its own walking would, not as a placement.
    void Walk(const Vector3& to) const { avatar->GetModel()->SetTransform(Matrix4::Translation(to)); }

    std::unique_ptr<Avatar> avatar;

private:
    void WriteClip(const Kit::Clip& clip)
    {
        Kit::Rig rig("Critter");
        rig.Add("Neck", "Critter", Vector3(0.0f, 1.0f, 0.0f));
        Kit::ModelFile file(clip.Name() + ".anim");
        file.AddAnimation(clip, rig, "Critter");
        const std::string path = "common/animations/" + clip.Name() + ".sn2";
        folder.Write(path, file.Bytes());
        EXPECT_NE(Load(("<CP>/animations/" + clip.Name() + ".sn2").c_str()), nullptr) << clip.Name();
    }
};
