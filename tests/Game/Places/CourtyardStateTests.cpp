#include "tests/Game/Places/YardFixture.h"

#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/Stall.h"
#include "Game/Places/CourtyardState.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Menu/Cursor.h"
#include "Support/NullGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The positions of the lines in the log, -1 for a missing one.
std::vector<size_t> Positions(const std::string& log, const std::vector<std::string>& lines)
{
    std::vector<size_t> at;
    for (const std::string& line : lines)
        at.push_back(log.find(line));
    return at;
}

TEST_F(YardTest, AnEmptyLevelLoadsItsCastsInOrderAndTheYardRuns)
{
    std::string log;
    CourtyardState* yard = Enter(&log);
    ASSERT_NE(yard, nullptr);
    const std::vector<std::string> order { "CourtyardState::Init", "CreateCast CourtyardState ",
        "CreateCast CourtyardState_Objects ", "CreateCast Sector ", "CreateCast Level ", "CreateCast Trigger ",
        "CreateCast Particles ", "CreateCast Blocker ", "CreateCast Signs ", "CreateCast Lexicon ",
        "CreateCast NPCPaths ", "CreateCast NPCs ", "CreateCast General ", "CreateCast Stables ",
        "CreateCast Positions ", "CreateCast Paths ", "CreateCast Paddock ", "CreateCast OverviewMap ",
        "CreateCast ExaminationTreatment ", "CreateCast Cleaning ", "CreateCast Feeding ",
        "CreateCast Stroking ", "CreateCast PlayBall ", "CreateCast AnimalHouses ", "Quadtree Objects: ",
        "CourtyardState::EndInit" };
    const std::vector<size_t> at = Positions(log, order);
    for (size_t i = 0; i < at.size(); ++i) {
        ASSERT_NE(at[i], std::string::npos) << order[i];
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << order[i - 1] << " before " << order[i];
        }
    }
    EXPECT_EQ(yard->GetStalls().size(), 4u);
    // The ball game's animations are asked for with the yard's.
    EXPECT_NE(log.find("Avatar_ThrowBall"), std::string::npos);
    // Without a music list the player names the cue it was asked for.
    EXPECT_NE(log.find("start play fenhavenDiscoMusic"), std::string::npos);
    // A profile without horses makes none.
    for (int slot = 0; slot < HorseManager::SlotCount; ++slot)
        EXPECT_EQ(HorseManager::Instance()->GetHorse(slot), nullptr);
    // The first frame turns Init's request into walking and the frame runs.
    ConsoleCapture quiet;
    EXPECT_TRUE(yard->Update(0.02f));
    EXPECT_EQ(yard->GetMode(), Walking);
    EXPECT_EQ(yard->GetRequestedMode(), NoModeRequest);
}

TEST_F(YardTest, LeavingTheYardTakesItsCastsAndClearsItsFlags)
{
    CourtyardState* yard = Enter();
    ASSERT_NE(yard, nullptr);
    EXPECT_TRUE(GameSettings::Instance()->UsesLowDetailTextures());
    {
        ConsoleCapture quiet;
        MainProgram::Instance()->Exit();
    }
    EXPECT_FALSE(GameSettings::Instance()->UsesLowDetailTextures());
    for (const char* cast : { "Level", "Stables", "General", "AnimalHouses", "CourtyardState" })
        EXPECT_FALSE(CastManager::Instance()->HasCast(cast)) << cast;
}

TEST_F(YardTest, SleepingEndsTheDayAtTheNextFrame)
{
    CourtyardState* yard = Enter();
    ASSERT_NE(yard, nullptr);
    GameData::Instance()->SetTime(12, 0, 0);
    Send(*yard, "SleepConfirm");
    ConsoleCapture quiet;
    EXPECT_FALSE(yard->Update(0.02f));
}

TEST_F(YardTest, MuckingOutCleansEveryStallAndAdvancesTheClockOnce)
{
    CourtyardState* yard = Enter();
    ASSERT_NE(yard, nullptr);
    CourtyardData& data = GameData::Instance()->GetCourtyardData();
    for (int i = 0; i < 4; ++i)
        data.SetStallDirt(i, 1.0f);
    GameData::Instance()->SetTime(10, 0, 0);
    const float before = GameData::Instance()->GetTime();
    const float muckOut = data.GetMuckOutTime();
    Send(*yard, "MuckOutConfirm");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data.GetStallDirt(i), 0.0f) << i;
    EXPECT_NEAR(GameData::Instance()->GetTime() - before, muckOut, 1.0f);
    Send(*yard, "OnMuckOutFinished");
}

TEST_F(YardTest, TheMuckOutTextIsNeverAPrintfFormat)
{
    CourtyardState* yard = Enter();
    ASSERT_NE(yard, nullptr);
    folder.Write("muck.csv", "ID;Text\r50465;%s takes %d h, 100%\r50466;dirty %s %d\r");
    TextManager::Instance()->LoadFile("<CP>/muck.csv");
    Screen("MuckOutTest", "<S><StaticText name=\"body\" text=\"%MuckOutBodyText%\"/></S>");
    {
        ConsoleCapture quiet;
        MenuManager::Instance()->ShowMenu("MuckOutTest");
    }
    Settle();
    ASSERT_NE(Top(), nullptr);
    Send(*yard, "InitMuckOutConfirm");
    const std::string shown = Shown("%MuckOutBodyText%");
    EXPECT_NE(shown.find("%s"), std::string::npos) << shown;
    EXPECT_NE(shown.find("100%"), std::string::npos) << shown;
}

TEST_F(YardTest, AStallActionThatPutsTheHorseBackClearsTheChosenAction)
{
    CourtyardState* yard = Enter();
    ASSERT_NE(yard, nullptr);
    Send(*yard, "ContextActionSelected", reinterpret_cast<void*>(intptr_t(1003)));
    EXPECT_EQ(yard->GetContextAction(), 1003);
    EXPECT_EQ(Stall::GetContextAction(), 1003);
    Stall::StallActionRecord record { Stall::HorsePutBack, 0 };
    Send(*yard, "StallAction", &record);
    EXPECT_EQ(yard->GetContextAction(), -1);
    EXPECT_EQ(Stall::GetContextAction(), Stall::NoAction);
}

TEST_F(YardTest, TheEquipmentOfferComesEveryThirdDayFromDayOne)
{
    CourtyardState* yard = Enter();
    ASSERT_NE(yard, nullptr);
    GameData* data = GameData::Instance();
    data->SetMoney(60);
    for (int item : { 162, 163, 164 })
        data->SetItemCount(item, 0);
    struct Case
    {
        int day;
        int money;
        bool shown;
    };
    for (const Case& c : { Case { 0, 60, false }, Case { 1, 60, true }, Case { 2, 60, false },
             Case { 4, 60, true }, Case { 4, 40, false } }) {
        data->SetDay(c.day);
        data->SetMoney(c.money);
        ConsoleCapture quiet;
        EXPECT_EQ(yard->ShowEquipmentOffer(), c.shown) << "day " << c.day << " money " << c.money;
    }
}

TEST_F(YardTest, TheDaysHintsComeAtMostOnceADay)
{
    Screen("GenericMessageBox", "<Screen><MessageBox name=\"MessageBox\"/></Screen>");
    GameData* data = GameData::Instance();
    data->SetDay(1);
    data->SetMoney(60);
    for (int item : { 162, 163, 164 })
        data->SetItemCount(item, 0);
    ASSERT_NE(Enter(), nullptr);
    Settle();
    EXPECT_TRUE(MessageBoxManager::Instance()->IsMessageBoxOpen());
    EXPECT_TRUE(data->GetCourtyardData().GetDayFlag());
    {
        ConsoleCapture quiet;
        MenuManager::Instance()->CloseAllImmediately();
        while (OverlayState* box = MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName))
            MainProgram::Instance()->RemoveOverlay(box);
    }
    ASSERT_FALSE(MessageBoxManager::Instance()->IsMessageBoxOpen());
    // Back in the yard the same day (the yard left and entered again).
    ASSERT_NE(Enter(), nullptr);
    Settle();
    EXPECT_FALSE(MessageBoxManager::Instance()->IsMessageBoxOpen());
}

TEST(YardFrame, TheMovementRunsInSubStepsOfAtMostAFiftiethAndAtMostASecond)
{
    CourtyardState yard;
    struct Case
    {
        float dt;
        int steps;
    };
    for (const Case& c : { Case { 0.12f, 3 }, Case { 3.0f, 20 }, Case { 0.0f, 1 }, Case { 0.05f, 1 } })
        EXPECT_EQ(yard.UpdateMovement(c.dt), c.steps) << c.dt;
}

TEST(YardFrame, ARequestDuringAnActivityEndsItInWalking)
{
    CourtyardState yard;
    yard.RequestMode(StrokingMode);
    yard.ApplyModeRequest();
    EXPECT_EQ(yard.GetMode(), StrokingMode);
    yard.RequestMode(PlayBallMode);
    yard.ApplyModeRequest();
    EXPECT_EQ(yard.GetMode(), Walking);
    EXPECT_EQ(yard.GetRequestedMode(), NoModeRequest);
    yard.ApplyModeRequest();
    EXPECT_EQ(yard.GetMode(), Walking);
}

TEST(YardFrame, TheAvatarLeavesTheExaminationByItsKind)
{
    CourtyardState yard;
    const CourtyardParameters::Place* horse = yard.ExaminationExitPlace(false, true);
    ASSERT_NE(horse, nullptr);
    EXPECT_FLOAT_EQ(horse->position.x, -2.19f);
    EXPECT_FLOAT_EQ(horse->position.y, 0.08f);
    EXPECT_FLOAT_EQ(horse->position.z, 3.47f);
    EXPECT_FLOAT_EQ(horse->heading, 0.0f);
    ASSERT_NE(yard.ExaminationExitPlace(false, false), nullptr);
    EXPECT_FLOAT_EQ(yard.ExaminationExitPlace(false, false)->heading, 3.06f);
    ASSERT_NE(yard.ExaminationExitPlace(true, true), nullptr);
    EXPECT_FLOAT_EQ(yard.ExaminationExitPlace(true, true)->position.x, -25.92f);
    // An inpatient small animal's treatment leaves the avatar where it was.
    EXPECT_EQ(yard.ExaminationExitPlace(true, false), nullptr);
}

} // namespace
