/*
 * Checks how ObjectiveManager leads the player along a chain of objectives: Update ends the
 * current one once the profile meets its condition, shows its boxes and goes on to the next. The
 * state is divided: the current index and each objective's state lie in the GameData singleton,
 * the texts, priorities and categories in the manager, and the open box among the main program's
 * overlays. A test therefore changes the profile, calls Update and looks at the box. An end box
 * holds the chain until it is closed and AdvanceObjectives has run, which CloseEndMessage does in
 * that order.
 */
#include "Game/Data/GameData.h"
#include "Game/Objectives/GameObjective.h"
#include "Game/Objectives/ObjectiveManager.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/Services/MessageBoxState.h"
#include "Library/Application/MainProgram.h"
#include "tests/Game/Services/BoxScreens.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A new game and a fresh manager whose every objective has a begin and an
// end text (ids 100 + i and 200 + i). Without a text table a text reads as
// "(#id)". Closing a box stands for its menu closing.
class Objectives : public testing::Test
{
protected:
    Objectives()
    {
        // The profile is shared by all tests, so it is reset here, while the manager is a new
        // member for each test.
        NewGame(*GameData::Instance());
        for (int i = 0; i < ObjectiveManager::ObjectiveCount; ++i) {
            objectives.GetObjective(i)->beginMessage = 100 + i;
            objectives.GetObjective(i)->endMessage = 200 + i;
        }
    }
    // The running world state belongs to the run, not to the profile.
    static void NewGame(GameData& profile)
    {
        profile.ResetNewGame();
        // Without this a "CityState" left by one test would already fulfil the medicine objective
        // in the next.
        profile.SetActiveWorldState("", false);
    }
    static MessageBoxState* Box() { return BoxScreens::Open(); }
    // Gives an empty string both without a box and for an unknown key, so a wrong state shows up
    // as a failed comparison and not as a null access.
    static std::string Placeholder(const char* name)
    {
        if (Box() == nullptr)
            return "";
        for (const auto& [key, value] : Box()->GetPlaceholders()) {
            if (key.Compare(name) == 0)
                return value.CStr();
        }
        return "";
    }
    static void CloseBox() { BoxScreens::Close(); }
    // The end message's box closes: the objective logic advances the chain.
    void CloseEndMessage()
    {
        CloseBox();
        objectives.AdvanceObjectives();
    }

    BoxScreens screens;
    GameData& data = *GameData::Instance();
    ObjectiveManager objectives;
};

TEST_F(Objectives, FirstEndsThenBuyMedicineBeginsWithTheFirstTitle)
{
    // Objective 0 is reached in a new game without any action, so the first Update already shows
    // its end text, 200 + 0. Its title 202902 is its own; the later end box below has 202901.
    objectives.Update();
    EXPECT_STREQ(Box()->GetMessageBoxName().CStr(), "ObjectiveEndMessage");
    EXPECT_EQ(Placeholder("%MessageBoxBody%"), "(#200)");
    EXPECT_EQ(Placeholder("%MessageBoxTitle%"), "(#202902)");
    objectives.Update();
    EXPECT_EQ(MainProgram::Instance()->GetOverlayCount(), 1) << "nothing more while a box is open";

    CloseEndMessage();
    EXPECT_EQ(data.GetCurrentObjective(), 1);
    EXPECT_EQ(data.GetObjectiveState(0), ObjectiveState::Done);
    EXPECT_EQ(data.GetObjectiveState(1), ObjectiveState::New);
    objectives.Update();
    EXPECT_STREQ(Box()->GetMessageBoxName().CStr(), "ObjectiveBeginMessage");
    EXPECT_EQ(Placeholder("%MessageBoxBody%"), "(#101)");
    EXPECT_EQ(Placeholder("%MessageBoxTitle%"), "(#202900)");
    EXPECT_FALSE(objectives.IsBeginPending());

    CloseBox();
    objectives.Update();
    EXPECT_EQ(Box(), nullptr) << "buying medicine needs a visit to the town";
    // Being in the town is what fulfils objective 1; the Update before it, outside the town,
    // opened nothing.
    data.SetActiveWorldState("CityState", true);
    objectives.Update();
    CloseEndMessage();
    objectives.Update();
    EXPECT_EQ(Placeholder("%MessageBoxTitle%"), "(#202901)");
}

TEST_F(Objectives, UnlockObjectivesCompleteAtTheirSecondCheckAndTheStableUnlocksTheFields)
{
    data.SetCurrentObjective(15);
    data.SetFacilityLevel(GameData::Stable, 2);
    data.LockFeature(GameData::FeatureFields);
    objectives.GetObjective(15)->endMessage = -1; // completes without a box
    // One Update does several things here: objective 15 is reached through stable level 2, the
    // fields are unlocked, the chain moves on without an end box, and the begin box of 16 opens.
    objectives.Update();
    EXPECT_FALSE(data.IsFeatureLocked(GameData::FeatureFields));
    EXPECT_EQ(data.GetCurrentObjective(), 16) << "UNLOCK_FIELDS is not reached at its first check";
    EXPECT_STREQ(Box()->GetMessageBoxName().CStr(), "ObjectiveBeginMessage");

    CloseBox();
    // The begin box has to be reported as closed; the next Update then checks 16 again, finds it
    // reached and shows its end box.
    objectives.OnBeginMessageClosed();
    objectives.Update();
    EXPECT_STREQ(Box()->GetMessageBoxName().CStr(), "ObjectiveEndMessage");
    CloseEndMessage();
    EXPECT_EQ(data.GetCurrentObjective(), 17);
}

TEST_F(Objectives, TheStableTheHorseQualificationAndTheFirstTreatedHorseEachOpenOneRidingArea)
{
    // Each row holds the current objective, the change to the profile that fulfils it and the one
    // area it should open.
    const struct
    {
        Objective objective;
        void (*make)(GameData&);
        int feature;
    } cases[] = {
        { Objective::BuildStable, [](GameData& d) { d.SetFacilityLevel(GameData::Stable, 2); },
            GameData::FeatureFields },
        { Objective::QualificationHorses, [](GameData& d) { d.AddItems(GameData::QualificationHorses, 1); },
            GameData::FeatureForest },
        { Objective::TreatHorse, [](GameData& d) { d.AddStatistic(GameData::HorsesTreated, 1); },
            GameData::FeatureBeach },
    };
    for (const auto& c : cases) {
        // A new game locks the areas again and clears the earlier row's progress, so each row is
        // judged alone.
        NewGame(data);
        data.SetCurrentObjective(int(c.objective));
        objectives.GetObjective(int(c.objective))->endMessage = -1; // completes without a box
        c.make(data);
        objectives.Update();
        // All three areas are checked in each row: the expected one must be open and the other two
        // still locked.
        for (const int feature : { GameData::FeatureFields, GameData::FeatureForest, GameData::FeatureBeach })
            EXPECT_EQ(data.IsFeatureLocked(feature), feature != c.feature) << int(c.objective) << " " << feature;
        // The next objective's begin box may be open by now, and an open box would hold up the
        // Update of the next row.
        CloseBox();
    }
}

TEST_F(Objectives, AfterNineteenHundredAnEndMessageShowsButNoBeginMessage)
{
    // At 19:00 an end box still appears, but the begin box is put off. It stays pending, so the
    // first Update after the clock is set to 9:00 shows it.
    data.SetTime(19, 0, 0);
    objectives.Update();
    EXPECT_STREQ(Box()->GetMessageBoxName().CStr(), "ObjectiveEndMessage");
    CloseEndMessage();
    objectives.Update();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(objectives.IsBeginPending());
    data.SetTime(9, 0, 0);
    objectives.Update();
    EXPECT_STREQ(Box()->GetMessageBoxName().CStr(), "ObjectiveBeginMessage");
}

TEST_F(Objectives, AnObjectiveWithoutEndOrBeginTextsShowsNoBoxAndTheChainStopsAtLast)
{
    // A text id of -1 means no box, so objectives pass in silence and Update advances the chain by
    // itself.
    for (int i = 0; i < ObjectiveManager::ObjectiveCount; ++i)
        objectives.GetObjective(i)->endMessage = objectives.GetObjective(i)->beginMessage = -1;
    data.SetCurrentObjective(25);
    // One piece of item 180 fulfils objective 25, which leads to the last one. That one is never
    // reached, so further updates leave the index where it is.
    data.AddItems(180, 1);
    objectives.Update();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(data.GetCurrentObjective(), ObjectiveManager::LastObjective);
    objectives.Update();
    EXPECT_EQ(data.GetCurrentObjective(), ObjectiveManager::LastObjective);
    EXPECT_FALSE(objectives.IsObjectiveReached(ObjectiveManager::LastObjective));
}

TEST_F(Objectives, ConditionsFollowTheProfile)
{
    struct Case
    {
        int index;
        void (*make)(GameData&);
    } cases[] = {
        { 2, [](GameData& d) { d.AddStatistic(GameData::PatientsTreatedTotal, 1); } },
        { 5, [](GameData& d) { d.AddStatistic(GameData::BudgiesTreated, 1); } },
        { 6, [](GameData& d) { d.SetFacilityLevel(GameData::SmallAnimalHouse, 2); } },
        { 12, [](GameData& d) { d.AddItems(GameData::QualificationDogs, 1); } },
        { 20, [](GameData& d) { d.SetActiveWorldState("RidingStateforest", true); } },
        { 22, [](GameData& d) { d.AddStatistic(GameData::HorsesTreated, 1); } },
    };
    for (const Case& c : cases) {
        NewGame(data);
        // Checked before the change too, since a condition that is already true in a new game
        // would make the second check worthless.
        EXPECT_FALSE(objectives.IsObjectiveReached(c.index)) << c.index;
        c.make(data);
        EXPECT_TRUE(objectives.IsObjectiveReached(c.index)) << c.index;
    }
}

TEST_F(Objectives, OpenObjectivesAreSortedByPriorityAndANewDayClosesOpenRootObjectives)
{
    // A higher priority comes first, so 4 with priority 5 stands before 3 with priority 1.
    // Objective 5 is open but hidden from the HUD and 0 is done, which leaves two in the list.
    objectives.GetObjective(3)->priority = 1;
    objectives.GetObjective(4)->priority = 5;
    objectives.GetObjective(5)->shownInObjectiveHud = false;
    objectives.GetObjective(4)->category = 2;
    for (int i : { 3, 4, 5 })
        data.SetObjectiveState(i, ObjectiveState::OpenA);
    data.SetObjectiveState(0, ObjectiveState::Done);
    const std::vector<GameObjective*> open = objectives.GetOpenObjectives();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->index, 4);
    EXPECT_EQ(open[1]->index, 3);
    // A new day sets the open objective 3 to Done, while 4 is kept by its category 2, so there is
    // still an open objective afterwards.
    objectives.OnNewDay();
    EXPECT_EQ(data.GetObjectiveState(3), ObjectiveState::Done);
    EXPECT_EQ(data.GetObjectiveState(4), ObjectiveState::OpenA) << "a starred objective stays";
    EXPECT_TRUE(objectives.HasOpenObjectives());
}

} // namespace
