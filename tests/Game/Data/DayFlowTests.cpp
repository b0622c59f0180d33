#include "Game/Data/GameData.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Data/SaveSystemCheck.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainCallbacks.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"
#include "SettingsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The overlays the day flow pushed, as "Name" or "Name canCancel=value".
std::vector<std::string>& Pushed()
{
    static std::vector<std::string> pushed;
    return pushed;
}

// Stand-ins for the end-of-day and save screens: they note how they were
// opened.
template <int Id> class ScreenStandIn : public OverlayState
{
public:
    const char* GetName() const override { return Id == 0 ? "EndOfDayState" : "SaveState"; }
    // The note is made when the parameters arrive, also when there are none. A screen opened
    // without parameters leaves its bare name, and one with canCancel set to false leaves
    // "EndOfDayState canCancel=false".
    void SetParameters(const StateParameters& parameters) override
    {
        std::string entry = GetName();
        for (int i = 0; i < parameters.GetCount(); ++i)
            entry.append(" ").append(parameters.At(i).name.CStr()).append("=").append(parameters.At(i).value.CStr());
        Pushed().push_back(entry);
    }
    bool Render2D() override { return true; }
};

// Registration happens while the program's globals are being built, so both names are known before
// the first test runs.
GameStateFactory::Registrar<ScreenStandIn<0>> registerEndOfDay("EndOfDayState");
GameStateFactory::Registrar<ScreenStandIn<1>> registerSave("SaveState");

// Notes the state switches the day flow asks for.
class SwitchRecorder : public MainCallbacks
{
public:
    // Answering true accepts the switch. Just the name is kept, so the parameters of a switch are
    // not compared.
    bool OnSetGame(const String& name, const StateParameters& parameters) override
    {
        switches.push_back(name.CStr());
        return true;
    }
    std::vector<std::string> switches;
};

class DayFlow : public testing::Test
{
protected:
    DayFlow()
    {
        Pushed().clear();
        *MainProgram::Instance() = MainProgram();
        // Comes after the main program has been replaced by a fresh one, since that assignment
        // would overwrite callbacks set earlier.
        MainProgram::Instance()->SetCallbacks(&recorder);
        data = GameData();
        SetFixedTime(0.0f);
    }
    ~DayFlow() override
    {
        // Only the pushed screens go; the managers stay for the other tests.
        MainProgram* program = MainProgram::Instance();
        for (const char* name : { "EndOfDayState", "SaveState", MessageBoxManager::OverlayName }) {
            // Loops because the same screen may be open more than once. The overlays are taken off
            // while the program still knows them, before it is replaced. That replacement also
            // drops its pointer to the recorder, a member of this fixture.
            while (OverlayState* overlay = program->FindOverlay(name))
                program->RemoveOverlay(overlay);
        }
        *program = MainProgram();
        GameStateParameter::Instance()->Reset();
        data = GameData();
    }

    // Sets the time cost through the settings reader. ASSERT needs a function returning void, so
    // it can stand here but not directly in the constructor, and on failure it leaves just this
    // helper.
    static void SetFixedTime(float seconds)
    {
        ASSERT_TRUE(ReadSettings(
            "[GameStateParameter] \"GameStateParameter\"\n{\n    \"FixedTime\" " + std::to_string(seconds) + "\n}\n",
            *GameStateParameter::Instance()));
    }

    SwitchRecorder recorder;
    // Refers to the shared instance, so assigning a new GameData to it resets the game in place
    // and the reference stays usable.
    GameData& data = *GameData::Instance();
};

} // namespace

TEST_F(DayFlow, AtSevenOneEndOfDayScreenOpensThatCannotBeCancelledAndTheDayIsSettled)
{
    data.SetTime(18, 50, 0);
    data.SetFlowerBedsState(3);
    data.SetItemCount(GameData::FirstCampaignItem, 2);
    data.SetItemCount(GameData::FirstLoanItem, 1);
    data.SetLoanInstalment(100);
    data.GetCourtyardData().SetWentTo(CourtyardData::Woods, true);
    // 18:50 is second 67800, and 599 more give 68399, one short of seven. The day is still running
    // and nothing has been opened.
    EXPECT_TRUE(data.Update(599.0f));
    EXPECT_TRUE(Pushed().empty());

    EXPECT_FALSE(data.Update(1.0f));
    // Repeated on purpose: the day is already settled, so neither a second screen nor a second
    // payment may follow.
    EXPECT_FALSE(data.Update(1.0f));
    EXPECT_EQ(Pushed(), (std::vector<std::string> { "EndOfDayState canCancel=false" }));
    EXPECT_FLOAT_EQ(data.GetTime(), 68400.0f);
    EXPECT_EQ(data.GetBonusToday(), 50);
    // 600 at the start plus the bonus of 50 less the instalment of 100 makes 550. The instalment
    // is kept apart from the income, which shows 50.
    EXPECT_EQ(data.GetMoney(), 600 + 50 - 100);
    EXPECT_EQ(data.GetIncomeToday(), 50);
    EXPECT_EQ(data.GetLastLoanPayment(), 100);
    EXPECT_EQ(data.GetItemCount(GameData::FirstCampaignItem), 1);
    EXPECT_FALSE(data.IsFirstDay());
    EXPECT_FALSE(data.GetCourtyardData().WentTo(CourtyardData::Woods));
}

TEST_F(DayFlow, TheClockRunsByTheTimeFactorAndEndsTheDayOnlyWhenAskedOrDue)
{
    data.SetTimeFactor(2.0f);
    // Ten seconds at factor 2 move the clock from 28800 to 28820, while the play time counts the
    // ten unscaled seconds.
    data.AdvanceClock(10.0f);
    EXPECT_FLOAT_EQ(data.GetTime(), 28820.0f);
    EXPECT_FLOAT_EQ(data.GetPlayTime(), 10.0f);

    data.SetTime(18, 59, 0);
    // 18:59 is second 68340, and 200 scaled seconds would reach 68540, so the clock is held at
    // 68400.
    data.AdvanceClock(100.0f);
    EXPECT_FLOAT_EQ(data.GetTime(), 68400.0f);
    EXPECT_TRUE(Pushed().empty()) << "the shops and the academy do not end the day by themselves";

    data.SetTime(12, 0, 0);
    // Moves the clock at once, but the screen comes with the next advance. The same call to
    // AdvanceClock that stayed silent above now ends the day.
    data.SkipToEndOfDay();
    EXPECT_FLOAT_EQ(data.GetTime(), 68400.0f);
    data.AdvanceClock(0.1f);
    EXPECT_EQ(Pushed().size(), 1u);
}

TEST_F(DayFlow, ChangingPlaceCostsTheStatesFixedTimeAndNeverPassesSeven)
{
    // The first row simply adds its cost. The second asks for 50000 seconds and gets 36000, the
    // third turns a negative cost into none, and the last would reach 70600, so it stops at 68400
    // without a switch.
    const struct
    {
        float fixedTime;
        float start;
        float end;
        bool switched;
    } cases[] = {
        { 1800.0f, 30000.0f, 31800.0f, true },
        { 50000.0f, 28800.0f, 64800.0f, true },
        { -60.0f, 30000.0f, 30000.0f, true },
        { 3600.0f, 67000.0f, 68400.0f, false },
    };
    for (const auto& c : cases) {
        recorder.switches.clear();
        Pushed().clear();
        data = GameData();
        SetFixedTime(c.fixedTime);
        // The start is given wholly as seconds, which SetTime adds up with zero hours and minutes.
        data.SetTime(0, 0, int(c.start));
        data.ChangeStatePassingTime("CityState", StateParameters());
        EXPECT_FLOAT_EQ(data.GetTime(), c.end) << c.fixedTime;
        EXPECT_EQ(
            recorder.switches, c.switched ? std::vector<std::string> { "CityState" } : std::vector<std::string> {})
            << c.fixedTime;
        if (!c.switched) {
            // An update of zero length is enough, because the clock already stands at seven.
            EXPECT_FALSE(data.Update(0.0f));
            EXPECT_EQ(Pushed().size(), 1u) << "the day ends where the player stands";
        }
    }
}

TEST_F(DayFlow, EndingTheDaySavesAndTheNextDayStartsInTheYard)
{
    // Ending the day asks for the save screen first and does not switch state by itself.
    data.EndDay();
    EXPECT_EQ(Pushed(), (std::vector<std::string> { "SaveState" }));

    // A fresh profile started before any evening begins its first day.
    data.StartDay();
    EXPECT_EQ(recorder.switches, (std::vector<std::string> { "CourtyardState" }));
    EXPECT_EQ(data.GetDay(), 0);
    EXPECT_FALSE(data.IsDayStarted());

    data.SetTime(19, 0, 0);
    // Settles the evening, after which StartDay moves to the next day. Without it the call above
    // left the day at 0 and did no more than switch to the yard.
    data.Update(0.0f);
    data.SetObjectiveNew(3, true);
    data.StartDay();
    EXPECT_EQ(data.GetDay(), 1);
    EXPECT_TRUE(data.IsDayStarted());
    EXPECT_FLOAT_EQ(data.GetTime(), 28800.0f);
    EXPECT_FALSE(data.IsEndOfDayDone());
    EXPECT_FALSE(data.IsObjectiveNew(3));
    EXPECT_EQ(recorder.switches.size(), 2u);
}

TEST_F(DayFlow, WithoutWorkingSaveGamesTheNextDayStartsUnsaved)
{
    // SetQuery hands back the previous query, which is restored straight after the call so that
    // later tests see the usual answer. With saving unavailable, EndDay goes directly to the yard.
    const SaveSystemCheck::Query saves = SaveSystemCheck::SetQuery([] { return false; });
    data.EndDay();
    SaveSystemCheck::SetQuery(saves);
    EXPECT_TRUE(Pushed().empty());
    EXPECT_EQ(recorder.switches, (std::vector<std::string> { "CourtyardState" }));
}

TEST_F(DayFlow, AFirstTimeMessageAsksForItsBox)
{
    EXPECT_TRUE(data.ShowFirstPlayedMessage("Box", "Bank", 0));
    OverlayState* box = MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxManager::Instance()->GetOpenCount(), 1);
}

TEST_F(DayFlow, TheNewDayMovesFlowerBedsBuildingsHorsesAndInpatientsOn)
{
    // The new day takes the stored next state as its state and works out the one after it, one
    // lower and no less than 0. A stored 3 gives state 3 and next 2, and a stored 0 stays at 0.
    const int flowerBeds[][3] = { { 3, 3, 2 }, { 1, 1, 0 }, { 0, 0, 0 } }; // stored next, state, next
    for (const auto& [storedNext, state, next] : flowerBeds) {
        data.SetFlowerBedsNext(storedNext);
        data.NewDay();
        EXPECT_EQ(data.GetFlowerBedsState(), state);
        EXPECT_EQ(data.GetFlowerBedsNext(), next);
    }

    data = GameData();
    data.SetFacilityLevel(GameData::Stable, 2);
    data.SetFacilityUnderConstruction(GameData::Stable, true);
    data.SetFirstHorse(HorseData("Own", 0));
    data.AddOwnHorse(HorseData("Patient", 0));
    // The references are taken after the reset and after both horses were added. They read the
    // records in place, so the checks after NewDay see the changes.
    HorseData& own = data.GetHorseData(0);
    HorseData& patient = data.GetHorseData(1);
    own.SetInpatientDaysRemaining(2);
    own.SetSaddle(2);
    own.SetLocation(HorseData::TakenOut);
    patient.SetInpatientDaysRemaining(2);
    patient.SetCaseStage(4);
    AnimalData caged;
    caged.SetSpecies(5);
    caged.SetCageIndex(0);
    caged.SetInpatientDaysRemaining(1);
    data.AddAnimal(caged);
    // The same local record is added twice with different days. The first entry still has its
    // single day and reaches 0, so the change made here does not reach it.
    caged.SetInpatientDaysRemaining(3);
    data.AddAnimal(caged);
    data.SetTime(19, 0, 0);
    data.AddMoney(10);
    data.CountPatientTreated();

    data.NewDay();
    EXPECT_EQ(data.GetFacilityLevel(GameData::Stable), 3);
    EXPECT_FALSE(data.IsFacilityUnderConstruction(GameData::Stable));
    EXPECT_TRUE(data.IsFacilityCompleted());
    EXPECT_EQ(own.GetLocation(), HorseData::InStall);
    EXPECT_EQ(own.GetSaddle(), 0);
    EXPECT_EQ(own.GetDaysOwned(), 1);
    EXPECT_EQ(patient.GetDaysOwned(), 2);
    EXPECT_EQ(patient.GetDaysWorking(), 2);
    EXPECT_EQ(own.GetInpatientDaysRemaining(), 2) << "slot 0 is never an inpatient";
    EXPECT_EQ(patient.GetInpatientDaysRemaining(), 1);
    EXPECT_EQ(patient.GetCaseStage(), 0);
    EXPECT_EQ(data.GetAnimalData(0).GetInpatientDaysRemaining(), 0);
    EXPECT_EQ(data.GetStatistic(GameData::InpatientsToday), 3) << "the two horses and the animal still staying";
    EXPECT_EQ(data.GetStatistic(GameData::InpatientDaysTotal), 3);
    // Daily counters start again while totals go on: one treated patient and an income of 10 leave
    // today's figures but stay in the sums.
    EXPECT_EQ(data.GetStatistic(GameData::PatientsTreatedToday), 0);
    EXPECT_EQ(data.GetStatistic(GameData::PatientsTreatedTotal), 1);
    EXPECT_EQ(data.GetIncomeToday(), 0);
    EXPECT_EQ(data.GetTotalIncome(), 10);
    EXPECT_TRUE(data.GetCourtyardData().HasNewDayDefaults());
    EXPECT_EQ(data.GetCourtyardData().GetHorseInHand(), -1);
}
