/*
 * Checks how an animal's or horse's care values are stored, drawn, raised and worn down over time,
 * and how the manager holds the tuning behind them. The manager, the game clock and the behaviour
 * parameters are shared instances, so a test changes them, acts on a set of values and relies on
 * values being put back afterwards. Tuning starts at zero, which lets an expected number be worked
 * out from the few parameters a test sets itself. The later tests follow the same arithmetic
 * through a stub animal, a bowl in a level cast, a horse record and finally the horses and animals
 * of the live game data.
 */
#include "Game/Data/AnimalBehaviour.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/AnimalProperties.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "SettingsText.h"

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/World/TerrainElement.h"

#include <gtest/gtest.h>

#include "PropertyParameterNames.inc"

namespace {

using Manager = AnimalPropertiesManager;

// Every test starts from known tuning and a running clock.
class AnimalPropertiesTest : public testing::Test
{
protected:
    // With the whole table at zero, a parameter that a test does not set adds nothing to its
    // result. The fixed seed makes the random draws repeat from run to run.
    void SetUp() override
    {
        for (int i = 0; i < Manager::ParameterCount; ++i)
            manager->SetParameter(i, 0.0f);
        GameData::Instance()->SetTimeFactor(1.0f);
        SetSeed(7);
    }
    // The manager outlives the fixture, so its table is filled again with one uniform value
    // instead of being left at zero or at a test's own numbers.
    void TearDown() override
    {
        for (int i = 0; i < Manager::ParameterCount; ++i)
            manager->SetParameter(i, 0.01f);
        GameData::Instance()->SetTimeFactor(1.0f);
    }

    Manager* manager = Manager::Instance();
};

} // namespace

// The sum 0.5 - 2.0 = -1.5 is held at 0, and 3.0 is held at 1. Both the adding and the setting
// path are bounded, so a full value has nothing missing.
TEST_F(AnimalPropertiesTest, ValuesStayBetweenTheirFloorAndOne)
{
    AnimalProperties set(false);
    set.SetValue(AnimalProperties::Health, 0.5f);
    set.AddValue(AnimalProperties::Health, -2.0f);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Health), 0.0f);
    set.SetValue(AnimalProperties::Health, 3.0f);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Health), 1.0f);
    EXPECT_FLOAT_EQ(set.GetMissing(AnimalProperties::Health), 0.0f);
}

// Discharge derives the floors from the values at that moment. Cleanliness at 0.6 may still fall,
// but stops at 0.25. Feeding is already below that at 0.1 and keeps 0.1, so the floor does not
// lift it. Health may not fall below its current 0.7.
TEST_F(AnimalPropertiesTest, DischargeSetsFloorsThatDecayCannotPass)
{
    AnimalProperties set(false);
    set.SetValue(AnimalProperties::Cleanliness, 0.6f);
    set.SetValue(AnimalProperties::Feeding, 0.1f);
    set.SetValue(AnimalProperties::Health, 0.7f);
    set.Discharge();
    EXPECT_TRUE(set.IsDischarged());
    set.AddValue(AnimalProperties::Cleanliness, -1.0f);
    set.AddValue(AnimalProperties::Feeding, -1.0f);
    set.AddValue(AnimalProperties::Health, -1.0f);
    set.SetValue(AnimalProperties::Strength, 0.0f);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Cleanliness), 0.25f);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Feeding), 0.1f);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Health), 0.7f);
    // The floors go first and the values after them, so that health can come down from 0.7 to 0.
    // With the floors gone the set no longer counts as discharged.
    set.ClearMinimums();
    set.ClearValues();
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Health), 0.0f);
    EXPECT_FALSE(set.IsDischarged());
}

TEST_F(AnimalPropertiesTest, RandomValuesAreDrawnInThousandthsWithinTheRange)
{
    AnimalProperties set(false);
    // Equal ends leave a single possible result, which makes this draw exact whatever the seed.
    set.SetRandomValue(0, 0.2f, 0.2f);
    EXPECT_FLOAT_EQ(set.GetValue(0), 0.2f);
    for (int n = 0; n < 50; ++n) {
        set.SetRandomValue(1, 0.3f, 0.4f);
        // The small margin on both ends allows for float rounding when a whole number of
        // thousandths is turned back into a fraction.
        EXPECT_GE(set.GetValue(1), 0.3f - 1e-6f);
        EXPECT_LE(set.GetValue(1), 0.4f + 1e-6f);
    }
    // Upside down: the low end holds, no draw past it.
    set.SetRandomValue(2, 0.8f, 0.3f);
    EXPECT_FLOAT_EQ(set.GetValue(2), 0.8f);
    // A range wholly below zero still ends in the bounded store, so the result is 0 and not a
    // negative value.
    set.SetRandomValue(3, -1.0f, -0.5f);
    EXPECT_FLOAT_EQ(set.GetValue(3), 0.0f);
}

TEST_F(AnimalPropertiesTest, ANewInpatientIsDrawnFromEachPropertysRange)
{
    for (int i = 0; i < AnimalProperties::Count; ++i) {
        // The ranges lie in the parameter table as pairs of minimum and maximum, in the order of
        // the properties, starting at NewInpatientMinHealth. Property 3 therefore uses offsets 6
        // and 7, both set to 0.3 here. Reordering either enumeration would break this indexing.
        manager->SetParameter(Manager::NewInpatientMinHealth + 2 * i, 0.1f * i);
        manager->SetParameter(Manager::NewInpatientMinHealth + 2 * i + 1, 0.1f * i);
    }
    AnimalProperties set(false);
    // Minimum and maximum are equal, so property i must come out as 0.1 * i. The tolerance in the
    // check is one thousandth, the step of a draw, plus a little for rounding.
    set.RandomizeNewInpatient();
    for (int i = 0; i < AnimalProperties::Count; ++i)
        EXPECT_NEAR(set.GetValue(i), 0.1f * i, 0.0011f) << i;
}

TEST_F(AnimalPropertiesTest, OneCareActionOfAKindCountsEachDay)
{
    manager->SetParameter(Manager::InteractionActivityInc, 0.1f);
    AnimalProperties set(false);
    // The argument is the kind of care. The second action of kind 0 adds nothing, so activity
    // stands at 0.1 until kind 1 brings it to 0.2.
    set.CountCareAction(0);
    set.CountCareAction(0);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Activity), 0.1f);
    set.CountCareAction(1);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Activity), 0.2f);
    // The reset forgets which kinds were counted but leaves activity alone, so the next action of
    // kind 0 adds to 0.2 and gives 0.3.
    set.ResetDailyCounts();
    set.CountCareAction(0);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Activity), 0.3f);
}

TEST_F(AnimalPropertiesTest, TreatmentHealsByTheStayAndCostsPerMistake)
{
    manager->SetParameter(Manager::InteractionActivityInc, 0.1f);
    manager->SetParameter(Manager::TreatmentMistakeHealthDec, 0.05f);
    AnimalProperties set(false);
    set.SetValue(AnimalProperties::Health, 0.5f);
    // The second argument is the number of mistakes and the third the length of the stay. Two
    // mistakes cost 2 * 0.05 = 0.1 against a gain of 0.25, so health goes from 0.5 to 0.65.
    set.ApplyTreatment(false, 2, 3);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Activity), 0.1f);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Health), 0.5f + 0.25f - 0.1f);
    // A negative stay must not turn into a gain or a loss: without mistakes health remains at
    // 0.65.
    set.ApplyTreatment(true, 0, -5);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Health), 0.65f);
}

TEST_F(AnimalPropertiesTest, HorsesNeitherGainNorLoseCleanlinessByCareOrDecay)
{
    manager->SetParameter(Manager::CleaningCleanlinessInc, 0.5f);
    manager->SetParameter(Manager::DefCleanlinessDecSpeed, 1.0f);
    AnimalProperties horse(true);
    AnimalProperties cat(false);
    // Both sets go through identical steps, so the flag given to the constructor is the sole
    // difference between them. The cat gains 0.5 * 0.5 = 0.25 from the cleaning and reaches 0.75,
    // then loses 0.5 over half a day at a rate of one per day, which leaves 0.25.
    for (AnimalProperties* set : { &horse, &cat }) {
        set->SetValue(AnimalProperties::Cleanliness, 0.5f);
        set->SetRate(AnimalProperties::CleanlinessRate, 1.0f);
        set->AddCleaning(0.5f);
        set->DecayWithCleanliness(AnimalProperties::DayLength * 0.5f, true);
    }
    EXPECT_FLOAT_EQ(horse.GetValue(AnimalProperties::Cleanliness), 0.5f);
    EXPECT_FLOAT_EQ(cat.GetValue(AnimalProperties::Cleanliness), 0.25f);
}

TEST_F(AnimalPropertiesTest, DecayTakesRatesPerDayAndHealthSuffersFromEmptyValues)
{
    manager->SetParameter(Manager::MinFeedingHealthDecSpd, 0.4f);
    manager->SetParameter(Manager::MinCleanlinessHealthDecSpd, 0.2f);
    AnimalProperties set(false);
    for (int i = 0; i < AnimalProperties::Count; ++i)
        set.SetValue(i, 1.0f);
    set.SetValue(AnimalProperties::Feeding, 0.0f);
    set.SetRate(AnimalProperties::ActivityRate, 0.5f);
    set.SetRate(AnimalProperties::SatisfactionRate, 0.0f);
    // A doubled clock turns the quarter day passed below into half a day of decay. Activity loses
    // 0.5 * 0.5 = 0.25 and health loses 0.4 * 0.5 = 0.2 because feeding is empty.
    GameData::Instance()->SetTimeFactor(2.0f);
    set.DecayFrame(AnimalProperties::DayLength * 0.25f);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Activity), 0.75f);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Health), 0.8f);
    // Cleanliness is still full, so its own health penalty of 0.2 per day stays out of the sum.
    // Had it counted, health would have ended at 0.7 instead of 0.8.
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Cleanliness), 1.0f);
}

TEST_F(AnimalPropertiesTest, TheOwnHorsesHealthFollowsItsCare)
{
    manager->SetParameter(Manager::OwnHorseMinHealth, 0.2f);
    AnimalProperties set(true);
    for (int i : { AnimalProperties::Activity, AnimalProperties::Cleanliness, AnimalProperties::Feeding })
        set.SetValue(i, 1.0f);
    // Three full values give a share of 0.75, which is spread over the room above the minimum: 0.2
    // + 0.75 * 0.8 = 0.8.
    set.UpdateOwnHorseHealth();
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Health), 0.2f + 0.75f * 0.8f);
}

// An animal seen only through what the properties read of it.
struct BehaviourStub : AnimalBehaviour
{
    const AnimalData& GetRecord() const override { return record; }
    int GetBehaviourState() const override { return state; }
    int GetBehaviourMode() const override { return mode; }

    // Public fields let a test change the state between two updates while the properties keep
    // reading through the overridden getters.
    AnimalData record;
    int state = 0;
    int mode = 1;
};

TEST_F(AnimalPropertiesTest, AnAnimalsMealFeedsItOverTheEatingTimeAndNotWhileTheClockStands)
{
    manager->SetParameter(Manager::EatingFeedingInc, 0.4f);
    BehaviourParameter::Instance()->animalEatingTime = 10.0f;
    BehaviourStub animal;
    AnimalProperties set(false);
    set.SetValue(AnimalProperties::Feeding, 0.8f);
    GameData::Instance()->SetTimeFactor(0.0f);
    animal.state = AnimalProperties::EatingState;
    // A stopped clock still lets the meal begin, but no food arrives: eating is true and feeding
    // remains 0.8.
    set.UpdateAnimalEating(1.0f, animal);
    EXPECT_TRUE(set.IsEating());
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Feeding), 0.8f);
    GameData::Instance()->SetTimeFactor(1.0f);
    // The meal holds what was missing at its start: 0.2 over ten seconds.
    animal.state = AnimalProperties::EatingStateAlternative;
    // Five of the ten seconds bring half of the missing 0.2, hence 0.9. The 0.4 set as the feeding
    // increase would overfill the animal and is not used in full.
    set.UpdateAnimalEating(5.0f, animal);
    EXPECT_NEAR(set.GetValue(AnimalProperties::Feeding), 0.9f, 1e-6f);
    animal.state = 0;
    set.UpdateAnimalEating(1.0f, animal);
    EXPECT_FALSE(set.IsEating());
    // The fixture restores the manager and the time factor but not the behaviour parameters, so
    // the eating time is put back by hand.
    BehaviourParameter::Instance()->animalEatingTime = 7.5f;
}

TEST_F(AnimalPropertiesTest, TheFoodInTheCagesBowlFadesOverTheMealAndIsHiddenFullAfterIt)
{
    BehaviourParameter::Instance()->animalEatingTime = 10.0f;
    GameData::Instance()->SetTimeFactor(2.0f);
    Cast* level = CastManager::Instance()->CreateCast("level", "", CastManager::CurrentState);
    TerrainElement bowl;
    bowl.SetVisible(false);
    // The bowl is found by name: the cat house gives the first part and cage index 2 the number at
    // the end, so a changed index would leave this element untouched.
    level->Add(&bowl, "CatBowl_Food_02", false);
    BehaviourStub animal;
    animal.record.SetLocation(AnimalData::CatHouse);
    animal.record.SetCageIndex(2);
    animal.state = AnimalProperties::EatingState;
    AnimalProperties set(false);
    set.UpdateAnimalEating(2.5f, animal);
    EXPECT_TRUE(bowl.IsVisible());
    // The fade follows 2.5 of 10 seconds and leaves 0.75. The doubled time factor does not enter,
    // as it would have given 0.5.
    EXPECT_FLOAT_EQ(bowl.GetAlpha(), 0.75f);
    // Twenty more seconds run well past the end of the meal, and the alpha stops at 0 without
    // going negative.
    set.UpdateAnimalEating(20.0f, animal);
    EXPECT_FLOAT_EQ(bowl.GetAlpha(), 0.0f);
    animal.state = 1;
    set.UpdateAnimalEating(1.0f, animal);
    EXPECT_FALSE(bowl.IsVisible());
    EXPECT_FLOAT_EQ(bowl.GetAlpha(), 1.0f);
    // The level cast refers to a local bowl, so it is removed before the test returns.
    CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
    GameData::Instance()->SetTimeFactor(1.0f);
    BehaviourParameter::Instance()->animalEatingTime = 7.5f;
}

TEST_F(AnimalPropertiesTest, AHorseOutsideItsStallKeepsATraceOfCleanlinessAndGainsInThePaddock)
{
    manager->SetParameter(Manager::PaddockHealthIncSpd, 1.0f);
    HorseData horse;
    horse.SetLocation(HorseData::InPaddock);
    AnimalProperties set(true);
    // Health climbs from 0 by half a day at one per day, which is 0.5. Cleanliness was not set
    // either, yet it ends on the floor for horses and not at 0.
    set.UpdateHorse(AnimalProperties::DayLength * 0.5f, horse);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Cleanliness), AnimalProperties::HorseCleanlinessFloor);
    EXPECT_FLOAT_EQ(set.GetValue(AnimalProperties::Health), 0.5f);
}

TEST_F(AnimalPropertiesTest, ManagerReadsAndWritesEveryParameterByNameNeverBelowZero)
{
    // The sizes must match before the loop, because a shorter name list would be read past its
    // end. ASSERT leaves the test here, where EXPECT would carry on.
    ASSERT_EQ(std::size(ParameterNames), size_t(Manager::ParameterCount));
    for (int i = 0; i < Manager::ParameterCount; ++i)
        EXPECT_STREQ(Manager::GetParameterName(i), ParameterNames[i]) << i;
    ASSERT_TRUE(ReadSettings("class type: \"class AnimalPropertiesManager\"\n"
                             "[AnimalProperties] \"AnimalPropertiesSettings\"\n"
                             "{\n"
                             "    \"Night Weight\" -1\n"
                             "    \"Eating Feeding Inc\" 0.3\n"
                             "}\n",
        *manager));
    EXPECT_FLOAT_EQ(manager->GetParameter(Manager::NightWeight), 0.0f);
    EXPECT_FLOAT_EQ(manager->GetParameter(Manager::EatingFeedingInc), 0.3f);
    manager->SetParameter(Manager::RestOfDayWeight, -2.0f);
    RecordingSerializer recorder;
    manager->Serialize(recorder, "AnimalPropertiesSettings");
    EXPECT_EQ(recorder.calls.front(), "group AnimalProperties AnimalPropertiesSettings");
    // The recorded floats can be indexed by parameter because the manager writes them in the order
    // of its enumeration. Both ways in, by file and by setter, turn a negative number into 0.
    EXPECT_FLOAT_EQ(recorder.floats[Manager::RestOfDayWeight], 0.0f);
}

TEST_F(AnimalPropertiesTest, ManagerAgesTheCagedAnimalsAndTheHorsesOfUsableSlots)
{
    // Work on the instance the manager sees, and put it back afterwards.
    GameData& live = *GameData::Instance();
    // A full copy is taken because the manager works on the shared instance. The checks below are
    // EXPECTs, which do not leave the test on failure, so the copy is written back at the end.
    const GameData saved = live;
    live.SetFacilityLevel(GameData::Stable, 2);
    live.GetHorseData(0).SetUniqueId(0);
    live.GetHorseData(0).SetLocation(HorseData::InStall);
    live.GetHorseData(4).SetUniqueId(4); // a guest's horse does not age here
    live.GetAnimalData(0).SetSpecies(1);
    live.GetAnimalData(0).SetCageIndex(2);
    live.GetAnimalData(1).SetSpecies(2); // no cage yet
    for (HorseData* horse : { &live.GetHorseData(0), &live.GetHorseData(4) })
        horse->GetProperties().SetValue(AnimalProperties::Activity, 1.0f);
    for (AnimalData* animal : { &live.GetAnimalData(0), &live.GetAnimalData(1) }) {
        animal->GetProperties().SetValue(AnimalProperties::Activity, 1.0f);
        animal->GetProperties().SetValue(AnimalProperties::Cleanliness, 1.0f);
        animal->GetProperties().SetRate(AnimalProperties::CleanlinessRate, 1.0f);
    }
    live.GetHorseData(0).GetProperties().SetRate(AnimalProperties::ActivityRate, 1.0f);
    live.GetHorseData(4).GetProperties().SetRate(AnimalProperties::ActivityRate, 1.0f);
    live.GetAnimalData(0).GetProperties().SetRate(AnimalProperties::ActivityRate, 1.0f);
    live.GetAnimalData(1).GetProperties().SetRate(AnimalProperties::ActivityRate, 1.0f);

    // Half a day at a rate of one takes 0.5 from horse 0 and from the caged animal. Horse 4 and
    // the animal without a cage have the same rate and keep 1.0, so it is the slot and the cage
    // that decide.
    manager->PassTime(AnimalProperties::DayLength * 0.5f);
    EXPECT_FLOAT_EQ(live.GetHorseData(0).GetProperties().GetValue(AnimalProperties::Activity), 0.5f);
    EXPECT_FLOAT_EQ(live.GetHorseData(4).GetProperties().GetValue(AnimalProperties::Activity), 1.0f);
    EXPECT_FLOAT_EQ(live.GetAnimalData(0).GetProperties().GetValue(AnimalProperties::Activity), 0.5f);
    EXPECT_FLOAT_EQ(live.GetAnimalData(0).GetProperties().GetValue(AnimalProperties::Cleanliness), 0.5f);
    EXPECT_FLOAT_EQ(live.GetAnimalData(1).GetProperties().GetValue(AnimalProperties::Activity), 1.0f);

    manager->SetParameter(Manager::NightWeight, 0.5f);
    // Activity is filled again so that the night is measured alone. The weight of 0.5 leaves 23400
    // of the 46800 seconds, and dividing by the 39600 seconds of a day gives a loss of about 0.59.
    live.GetAnimalData(0).GetProperties().SetValue(AnimalProperties::Activity, 1.0f);
    manager->PassNight();
    // Half of the 46800 s night counts.
    EXPECT_FLOAT_EQ(
        live.GetAnimalData(0).GetProperties().GetValue(AnimalProperties::Activity), 1.0f - 23400.0f / 39600.0f);
    live = saved;
}
