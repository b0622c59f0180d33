// The yard with the real avatar and a horse of the profile: where they
// stand on arrival, the saddles (on the horse, in the avatar's hands, on
// the rack), putting the horse back at its stall, and what may not leave
// the stable.
#include "tests/Game/Places/YardFixture.h"

#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/AvatarController.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/Stall.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MessageItem.h"
#include "Game/Places/Scripts/Script.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/TriggerCondition.h"
#include "Library/Graphics/Cameras/Camera.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

constexpr int Saddle = 158;

// Adds the avatar's and the horse's files to the yard's fixture. Tests with a horse go through
// EnterWithHorse, which fills in the two pointers below; the state of the saddle is then followed
// across the horse, the avatar and the stored data.
class YardAvatarTest : public YardTest
{
protected:
    // All of this comes before the yard is entered, which looks up the models and the horse's
    // record on its way in. The two texts are short so that a test can recognise the message by
    // its wording.
    void SetUp() override
    {
        YardTest::SetUp();
        WriteAvatar();
        WriteHorses();
        folder.Write("yardtexts.csv", "ID;Text\r103100;Saddle stays\r103101;Bucket stays\r");
        TextManager::Instance()->LoadFile("<CP>/yardtexts.csv");
        GameData::Instance()->GetHorseData(0) = YardHorseFiles::Record(0);
    }

    // The yard entered with horse 0 in hand, led or ridden, saddled or not.
    CourtyardState* EnterWithHorse(int avatarMode, bool saddled, int gate = -1)
    {
        // The yard learns about the horse from the stored data alone, so everything is set before
        // Enter. A gate of -1 marks no place as visited. When entering fails, both pointers stay
        // null and the tests stop at their assertions.
        CourtyardData& yard = GameData::Instance()->GetCourtyardData();
        yard.SetHorseInHand(0);
        yard.SetAvatarMode(avatarMode);
        yard.SetHorseSaddled(saddled);
        yard.SetSaddleType(1);
        if (gate >= 0)
            yard.SetWentTo(gate, true);
        CourtyardState* entered = Enter();
        if (entered != nullptr) {
            avatar = entered->GetAvatar();
            horse = HorseManager::Instance()->GetHorse(0);
        }
        return entered;
    }

    void Frame(CourtyardState& yard)
    {
        ConsoleCapture quiet;
        yard.Update(0.02f);
    }

    // Borrowed pointers: the yard and the HorseManager hand them out, and they are not to be used
    // after the yard has been left.
    Avatar* avatar = nullptr;
    Horse* horse = nullptr;
};

TEST_F(YardAvatarTest, BackFromTheBeachTheSaddledHorseAndTheAvatarStandAtItsPoints)
{
    CourtyardState* yard = EnterWithHorse(CourtyardData::LeadingHorse, true, CourtyardData::Beach);
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(TriggerCondition::Instance()->GetAvatar(), avatar);
    const CourtyardParameters& p = yard->GetParameters();
    // The two points lie 0.2 apart: the first frames push the avatar out
    // of the horse a little.
    const Vector3 avatarAt = CourtyardState::PositionOf(avatar);
    const Vector3 horseAt = CourtyardState::PositionOf(horse);
    // The avatar gets the wider tolerance of 1.0 because it is the one pushed aside; the horse has
    // to stay within 0.2 of its point.
    EXPECT_LT((avatarAt - p.beachAvatarPosition).Length(), 1.0f);
    EXPECT_LT((horseAt - p.beachHorsePosition).Length(), 0.2f);
    EXPECT_FLOAT_EQ(horse->GetAngle(), p.beachHorseAngle);
    EXPECT_TRUE(avatar->IsLeadingHorse());
    EXPECT_EQ(avatar->GetHorse(), horse);
    EXPECT_TRUE(horse->IsSaddled());
    EXPECT_FALSE(avatar->IsCarryingSaddle()) << "the saddle went onto the horse";
    // The mark that sent them to the beach's points is cleared on arrival, so the next entry does
    // not place them there again.
    EXPECT_FALSE(GameData::Instance()->GetCourtyardData().WentTo(CourtyardData::Beach));
}

TEST_F(YardAvatarTest, TheFollowCamerasAreNamedForTheSettingsAndFollowTheAvatar)
{
    CourtyardState* yard = EnterWithHorse(CourtyardData::LeadingHorse, false);
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(horse, nullptr);
    // The avatar is drawn without deformation; avatar and horse walk by
    // their animations' root motion.
    EXPECT_TRUE(avatar->GetModel()->GetDeformationDisabled());
    EXPECT_TRUE(avatar->GetModel()->GetRootMotion());
    EXPECT_TRUE(horse->GetModel()->GetRootMotion());
    const Cast* own = CastManager::Instance()->GetCast("CourtyardState");
    ASSERT_NE(own, nullptr);
    const char* names[] = { "Avatar controller", "Praxis controller", "Stable controller", "Therapy controller",
        "DogHouse controller", "CatHouse controller", "SmallAnimalHouse controller" };
    const std::vector<AvatarController*>& follow = yard->GetCameraControllers();
    // The list's order is fixed, and index 0, the avatar's controller, is the one the camera uses
    // at first. The size is asserted before the loop indexes both lists together.
    ASSERT_EQ(follow.size(), std::size(names));
    for (size_t i = 0; i < follow.size(); ++i)
        EXPECT_EQ(own->FindNamed(names[i]), follow[i]) << names[i];
    EXPECT_EQ(yard->GetAvatarCamera()->GetController(), follow[0]);
    EXPECT_FLOAT_EQ(follow[0]->minimumDistance, 7.0f);
    EXPECT_FLOAT_EQ(follow[0]->maximumDistance, 18.0f);
    EXPECT_FLOAT_EQ(follow[1]->maximumDistance, 20.0f) << "the others keep their defaults";
    // Set to false beforehand, so that finding it true below proves the frame itself has reset it.
    Hud::Instance()->mouseNotConsumed = false;
    Frame(*yard);
    // All controllers are kept on the avatar and on the yard's zoom, not just the active one, so a
    // change to another does not start from an old place.
    for (const AvatarController* controller : follow) {
        EXPECT_EQ(controller->targetPosition, CourtyardState::PositionOf(avatar));
        EXPECT_FLOAT_EQ(controller->zoomFactor, yard->GetZoom());
    }
    // The HUD took no mouse: a click in the world may open the actions.
    EXPECT_TRUE(Hud::Instance()->mouseNotConsumed);
}

TEST_F(YardAvatarTest, AnOwnedSaddleOnTheLedHorseIsNotOnTheRack)
{
    // Owning the saddle is what could put it on the rack. It appears there once it is neither on
    // the horse nor in the avatar's hands, which the three steps below go through in turn.
    GameData::Instance()->AddItems(Saddle, 1);
    CourtyardState* yard = EnterWithHorse(CourtyardData::LeadingHorse, true);
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(horse, nullptr);
    Frame(*yard);
    EXPECT_FALSE(yard->IsSaddleRackShown());
    // Off the horse and into the avatar's hands: still not on the rack.
    avatar->UnsaddleHorse();
    avatar->PickUpSaddleAgain();
    Frame(*yard);
    EXPECT_FALSE(yard->IsSaddleRackShown());
    avatar->DropSaddle();
    Frame(*yard);
    EXPECT_TRUE(yard->IsSaddleRackShown());
}

// The parameter tells whether the horse is saddled when it comes back.
class PutBackTest : public YardAvatarTest, public testing::WithParamInterface<bool>
{
};

TEST_P(PutBackTest, PuttingTheHorseBackLeavesItsSaddleInTheAvatarsHands)
{
    const bool saddled = GetParam();
    CourtyardState* yard = EnterWithHorse(CourtyardData::LeadingHorse, saddled);
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(horse, nullptr);
    ASSERT_EQ(horse->IsSaddled(), saddled);
    // The record lives on this stack and the message carries its address, so the message has to be
    // answered before Send returns.
    Stall::StallActionRecord record { Stall::HorsePutBack, 0 };
    Send(*yard, "StallAction", &record);
    EXPECT_EQ(avatar->GetHorse(), nullptr);
    EXPECT_EQ(avatar->GetMode(), Avatar::Free);
    EXPECT_EQ(GameData::Instance()->GetHorseData(0).GetLocation(), HorseData::InStall);
    EXPECT_FALSE(horse->IsSaddled());
    // The hands end up full just when there was a saddle to take off; an unsaddled horse leaves
    // them empty.
    EXPECT_EQ(avatar->IsCarryingSaddle(), saddled);
}

INSTANTIATE_TEST_SUITE_P(UnsaddledAndSaddled, PutBackTest, testing::Bool());

// The paddock goes a different way from the stall: a script takes over the horse. The saddle has
// to be off and recorded as such before that, and the script is told through holdSaddle that the
// avatar has its hands full.
TEST_F(YardAvatarTest, TheSaddleComesOffBeforeTheHorseGoesIntoThePaddock)
{
    CourtyardState* yard = EnterWithHorse(CourtyardData::LeadingHorse, true);
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(horse, nullptr);
    Send(*yard, "OnPutHorseIntoPaddock");
    EXPECT_EQ(avatar->GetHorse(), nullptr);
    EXPECT_FALSE(horse->IsSaddled());
    EXPECT_EQ(GameData::Instance()->GetHorseData(0).GetSaddle(), 0);
    EXPECT_TRUE(avatar->IsCarryingSaddle());
    ASSERT_NE(yard->GetHorseScript(), nullptr);
    EXPECT_EQ(yard->GetHorseScript()->GetParameters().ints["holdSaddle"], 1);
    EXPECT_EQ(yard->GetHorseScript()->GetParameters().ints["horseId"], 0);
}

TEST_F(YardAvatarTest, WalkingOutOfTheStableWithTheBucketPutsItDown)
{
    CourtyardState* yard = Enter();
    ASSERT_NE(yard, nullptr);
    // No horse is involved, so the avatar comes straight from the yard and not from
    // EnterWithHorse.
    avatar = yard->GetAvatar();
    ASSERT_NE(avatar, nullptr);
    {
        ConsoleCapture quiet;
        avatar->PickUpBucket(1);
    }
    // The area is set by hand instead of walking through a trigger. The first frame, still inside,
    // shows that carrying the bucket is not itself the reason it is put down.
    yard->SetStableArea(true);
    Frame(*yard);
    EXPECT_TRUE(avatar->IsCarryingBucket()) << "still inside";
    yard->SetStableArea(false);
    Frame(*yard);
    EXPECT_FALSE(avatar->IsCarryingBucket());
    ASSERT_NE(Hud::Instance()->GetMessageItem(), nullptr);
    EXPECT_EQ(Hud::Instance()->GetMessageItem()->GetText(), String("Bucket stays"));
}

TEST_F(YardAvatarTest, LeavingTheYardStoresTheRiddenHorseAndLetsItGo)
{
    CourtyardState* yard = EnterWithHorse(CourtyardData::Riding, true);
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(horse, nullptr);
    EXPECT_TRUE(avatar->IsRiding());
    CourtyardData& stored = GameData::Instance()->GetCourtyardData();
    // Wiped after the entry, so that the 0 found below must have been written while leaving.
    stored.SetHorseInHand(-1);
    {
        ConsoleCapture quiet;
        MainProgram::Instance()->Exit();
    }
    EXPECT_EQ(stored.GetHorseInHand(), 0);
    EXPECT_EQ(stored.GetAvatarMode(), CourtyardData::Riding);
    EXPECT_TRUE(stored.IsHorseSaddled());
    // The saddle's type, the 1 that EnterWithHorse stored, has to survive the departure along with
    // the saddled flag.
    EXPECT_EQ(stored.GetCarriedSaddle(), 1);
    // The ridden horse's record returns to its stall even though the avatar left on it; the link
    // between the two lives in the yard's stored data.
    EXPECT_EQ(GameData::Instance()->GetHorseData(0).GetLocation(), HorseData::InStall);
    EXPECT_EQ(TriggerCondition::Instance()->GetAvatar(), nullptr);
}

} // namespace
