// A horse the manager makes is heard walking, and the one it replaces is
// no longer watched.
#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/GameModel.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Support/ConsoleCapture.h"
#include "tests/Library/Graphics/Sinew/SinewFixture.h"
#include "tools/Kit/Models/ModelFile.h"

#include <gtest/gtest.h>

namespace {

// The generic horse skeleton with its four hoof bones and a body; the
// profile's part meshes and coats are not there and stay away.
class HorseFootstepsTest : public SinewTest
{
protected:
    void SetUp() override
    {
        SinewTest::SetUp();
        Kit::ModelFile file("horse.scene");
        Kit::Rig rig("GenericHorse_RootBone");
        for (const char* hoof : { "bjToe1_R", "bjToe1_L", "bjBall_R", "bjBall_L" })
            rig.Add(hoof, "GenericHorse_RootBone", Vector3(0.0f, 0.5f, 0.0f));
        const Kit::Rig& added = file.AddRig(rig);
        Kit::Geometry body;
        body.AddBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f), 0, Kit::Skin::Rigid(0));
        file.AddModel(added, { file.AddMesh("Body", body, { file.Material("Coat") }, added) });
        folder.Write("common/models/Horse_Generic_Model.sn2", file.Bytes());
        CourtyardMovementEffects::Instance()->Clear();
    }
    void TearDown() override
    {
        Quiet([] { HorseManager::Instance()->DeleteAll(); });
        CourtyardMovementEffects::Instance()->Clear();
        SinewTest::TearDown();
    }
};

TEST_F(HorseFootstepsTest, AMadeHorseWalksWithItsHoovesAndAReplacedOneLeaves)
{
    CourtyardMovementEffects* effects = CourtyardMovementEffects::Instance();
    Horse* first = nullptr;
    Quiet([&] { first = HorseManager::Instance()->CreateHorse(1); });
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(effects->GetWalkerCount(), 1);
    const CourtyardMovementEffects::Walker& walker = effects->GetWalker(0);
    EXPECT_EQ(walker.model, first);
    EXPECT_EQ(walker.kind, CourtyardMovementEffects::HorseWalker);
    for (int bone : walker.footBones)
        EXPECT_GE(bone, 0);

    Horse* second = nullptr;
    Quiet([&] { second = HorseManager::Instance()->CreateHorse(1); });
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(effects->GetWalkerCount(), 1);
    EXPECT_EQ(effects->GetWalker(0).model, second);
}

} // namespace
