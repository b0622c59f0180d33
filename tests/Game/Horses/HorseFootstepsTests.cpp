// A horse the manager makes is heard walking, and the one it replaces is
// no longer watched.
#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/GameModel.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Support/ConsoleCapture.h"
#include "tests/Game/Horses/GenericHorseFile.h"
#include "tests/Library/Graphics/Sinew/SinewFixture.h"

#include <gtest/gtest.h>

namespace {

// The generic horse skeleton with its four hoof bones and a body.
class HorseFootstepsTest : public SinewTest
{
protected:
    void SetUp() override
    {
        SinewTest::SetUp();
        folder.Write(GenericHorsePath, GenericHorseFile());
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
