// GameData's day flow: the clock, the end of the day at 19:00 and the start
// of the next.
#include "Game/Data/GameData.h"

#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Data/HudNotices.h"
#include "Game/Data/ObjectiveProgress.h"
#include "Game/Data/PaddockNewDay.h"
#include "Game/Data/SaveSystemCheck.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Math/MathHelpers.h"

namespace {

constexpr int EveningHour = 19;

} // namespace

// A pending end-of-day request is served by a nested Update, which comes back here for the normal
// clock step.
void GameData::AdvanceClock(float dt)
{
    if (profile.endOfDayRequested) {
        // Cleared before the nested Update; left set, the two methods would call each other
        // without end.
        profile.endOfDayRequested = false;
        Update(dt);
        return;
    }
    AddTime(dt * profile.timeFactor);
    profile.playTime += dt;
}

// Returns true while the day goes on or a message box holds it open, and false once evening has
// come. Later frames of the same evening also return false.
bool GameData::Update(float dt)
{
    AdvanceClock(dt);
    UpdateHorseTimers(dt);
    if (ObjectiveProgress* objectives = ObjectiveProgress::Find())
        objectives->Update();
    // The evening waits while a message box is open.
    if (MessageBoxManager::Instance()->IsMessageBoxOpen() || GetHour() < EveningHour)
        return true;
    if (profile.endOfDayDone)
        return false;
    // NewDay clears this flag, so campaigns, loan and flower bonus are settled once per day
    // however many frames the evening lasts.
    profile.endOfDayDone = true;
    CountDownCampaigns();
    PayLoanInstalment();
    if (profile.flowerBedsState == 3) {
        profile.bonusToday = FlowerBedBonus;
        AddMoney(FlowerBedBonus);
    }
    OpenEndOfDay(false);
    yard.ClearGates();
    return false;
}

// Does not settle the day itself: it moves the clock and leaves a request that the next
// AdvanceClock turns into an Update.
void GameData::SkipToEndOfDay()
{
    // The remaining time must be taken before the clock is overwritten below. At or past
    // DayEndTime nothing is left to pass.
    if (profile.time < DayEndTime)
        AnimalPropertiesManager::Instance()->PassRestOfDay(DayEndTime - profile.time);
    profile.time = DayEndTime;
    profile.endOfDayRequested = true;
}

// If the added time reaches the evening, the requested state is dropped and the day ends instead.
void GameData::ChangeStatePassingTime(const String& stateName, const StateParameters& parameters)
{
    AddTime(Clamp(GameStateParameter::Instance()->GetFixedTime(), 0.0f, MaxFixedTime));
    if (GetHour() < EveningHour)
        MainProgram::Instance()->SetGame(stateName, parameters);
    else
        SkipToEndOfDay();
}

void GameData::OpenEndOfDay(bool canCancel)
{
    // From here on StartDay really begins a new day; while the flag is set it just opens the
    // courtyard, without resetting anything or raising the day number.
    profile.firstDay = false;
    StateParameters parameters;
    parameters.Add("canCancel", canCancel ? "true" : "false");
    MainProgram::Instance()->PushOverlay("EndOfDayState", parameters);
}

// Without a working save system the next day starts at once, unsaved.
void GameData::EndDay()
{
    if (!SaveSystemCheck::IsWorking()) {
        StartDay();
        return;
    }
    MainProgram::Instance()->PushOverlay("SaveState", StateParameters());
}

void GameData::StartDay()
{
    if (!profile.firstDay) {
        profile.dayStarted = true;
        for (int flag = 0; flag < CourtyardData::DailyFlagCount; ++flag)
            yard.SetDailyFlag(flag, false);
        NewDay();
        if (ObjectiveProgress* objectives = ObjectiveProgress::Find())
            objectives->OnNewDay();
        // Runs after OnNewDay, so marks raised there are cleared together with yesterday's.
        ClearObjectiveNewFlags();
    }
    MainProgram::Instance()->SetGame("CourtyardState", StateParameters());
}

void GameData::NewDay()
{
    profile.bonusToday = 0;
    // A stored 3 plays out over three days: state 3 with next 2, then state 2 with next 0, then 0.
    // Update pays the bonus on the day with state 3.
    const int storedNext = profile.flowerBedsNext;
    profile.flowerBedsState = storedNext;
    profile.flowerBedsNext = storedNext == 3 ? 2 : 0;

    town.Reset();
    yard.Reset();
    profile.endOfDayDone = false;
    profile.horseRemoved = false;

    profile.time = DayStartTime;
    profile.incomeToday = profile.expensesToday = 0;
    ResetDayStatistics();
    AnimalPropertiesManager::Instance()->ResetDailyCounts();
    ++profile.day;

    // The yard's reset above put the avatar at the door, alone.
    yard.SetNewDayDefaults(true);
    const int slots = GetHorseSlotCount();
    for (int slot = 0; slot < slots; ++slot) {
        HorseData& horse = horses[slot];
        if (!horse.IsEmpty() && horse.GetLocation() == HorseData::TakenOut)
            horse.SetLocation(HorseData::InStall);
    }
    for (int slot = 0; slot < slots; ++slot) {
        HorseData& horse = horses[slot];
        if (horse.IsEmpty())
            continue;
        horse.SetDaysOwned(horse.GetDaysOwned() + 1);
        horse.SetFedToday(false);
        // Read before AgeHorsesOvernight, so readiness reflects the condition before the night is
        // applied. Days worked rise just for horses whose condition is 0.
        const bool ready = horse.GetCondition() == 0;
        horse.SetReadyAtDayStart(ready);
        if (ready)
            horse.SetDaysWorking(horse.GetDaysWorking() + 1);
    }

    profile.facilityCompleted = false;
    for (FacilityData& facility : facilities) {
        // Building takes one night: a level 1 facility under construction wakes up at level 2.
        if (facility.IsUnderConstruction()) {
            facility.SetLevel(facility.GetLevel() + 1);
            facility.SetUnderConstruction(false);
            profile.facilityCompleted = true;
        }
    }
    PaddockNewDay::Run();

    for (int slot = 0; slot < OwnHorseSlotCount; ++slot) {
        if (!horses[slot].IsEmpty()) {
            horses[slot].SetSaddle(0);
            horses[slot].SetDailyFlag(false);
        }
    }
    AgeHorsesOvernight();
    // Must follow the ageing above, so that stays which ended overnight are not counted.
    CountInpatients();
    if (HudNotices* hud = HudNotices::Find())
        hud->OnDayChanged();
}

void GameData::AgeHorsesOvernight()
{
    AnimalPropertiesManager::Instance()->PassNight();
    for (AnimalData& animal : animals) {
        animal.SetCaseStage(0);
        animal.PassInpatientDay();
    }
    // Slot 0 holds the player's own riding horse, never an inpatient.
    for (int slot = 1; slot < OwnHorseSlotCount; ++slot) {
        horses[slot].SetCaseStage(0);
        horses[slot].CountDownInpatientDays();
    }
}

// Run once per day: today's figure is overwritten, but the total accumulates. Four inpatients on
// each of three days add 12.
void GameData::CountInpatients()
{
    int inpatients = 0;
    for (const AnimalData& animal : animals) {
        if (animal.HasSpecies() && animal.GetCageIndex() >= 0 && animal.GetInpatientDaysRemaining() > 0)
            ++inpatients;
    }
    for (int slot = 0; slot < GetHorseSlotCount(); ++slot) {
        if (!horses[slot].IsEmpty() && horses[slot].GetInpatientDaysRemaining() > 0)
            ++inpatients;
    }
    profile.statistics[InpatientsToday] = inpatients;
    profile.statistics[InpatientDaysTotal] += inpatients;
}
