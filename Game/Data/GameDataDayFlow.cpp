// GameData's day flow: the clock, the end of the day at 19:00 and the start
// of the next.
#include "Game/Data/GameData.h"

#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Data/ObjectiveProgress.h"
#include "Game/Data/SaveSystemCheck.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Math/MathHelpers.h"

namespace {

constexpr int EveningHour = 19;

} // namespace

void GameData::AdvanceClock(float dt)
{
    if (endOfDayRequested) {
        endOfDayRequested = false;
        Update(dt);
        return;
    }
    AddTime(dt * timeFactor);
    playTime += dt;
}

bool GameData::Update(float dt)
{
    AdvanceClock(dt);
    UpdateHorseTimers(dt);
    if (ObjectiveProgress* objectives = ObjectiveProgress::Find())
        objectives->Update();
    // The evening waits while a message box is open.
    if (MessageBoxManager::Instance()->IsMessageBoxOpen() || GetHour() < EveningHour)
        return true;
    if (endOfDayDone)
        return false;
    endOfDayDone = true;
    CountDownCampaigns();
    PayLoanInstalment();
    if (flowerBedsState == 3) {
        bonusToday = FlowerBedBonus;
        AddMoney(FlowerBedBonus);
    }
    OpenEndOfDay(false);
    yard.ClearGates();
    return false;
}

void GameData::SkipToEndOfDay()
{
    if (time < DayEndTime)
        AnimalPropertiesManager::Instance()->PassRestOfDay(DayEndTime - time);
    time = DayEndTime;
    endOfDayRequested = true;
}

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
    firstDay = false;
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
    if (!firstDay) {
        dayStarted = true;
        for (int flag = 0; flag < CourtyardData::DailyFlagCount; ++flag)
            yard.SetDailyFlag(flag, false);
        NewDay();
        if (ObjectiveProgress* objectives = ObjectiveProgress::Find())
            objectives->OnNewDay();
        ClearObjectiveNewFlags();
    }
    MainProgram::Instance()->SetGame("CourtyardState", StateParameters());
}

void GameData::NewDay()
{
    bonusToday = 0;
    const int storedNext = flowerBedsNext;
    flowerBedsState = storedNext;
    flowerBedsNext = storedNext == 3 ? 2 : 0;

    town.Reset();
    yard.Reset();
    endOfDayDone = false;
    horseRemoved = false;

    time = DayStartTime;
    incomeToday = expensesToday = 0;
    ResetDayStatistics();
    AnimalPropertiesManager::Instance()->ResetDailyCounts();
    ++day;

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
        const bool ready = horse.GetCondition() == 0;
        horse.SetReadyAtDayStart(ready);
        if (ready)
            horse.SetDaysWorking(horse.GetDaysWorking() + 1);
    }

    facilityCompleted = false;
    for (FacilityData& facility : facilities) {
        if (facility.IsUnderConstruction()) {
            facility.SetLevel(facility.GetLevel() + 1);
            facility.SetUnderConstruction(false);
            facilityCompleted = true;
        }
    }

    for (int slot = 0; slot < OwnHorseSlotCount; ++slot) {
        if (!horses[slot].IsEmpty()) {
            horses[slot].SetSaddle(0);
            horses[slot].SetDailyFlag(false);
        }
    }
    AgeHorsesOvernight();
    CountInpatients();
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
    statistics[InpatientsToday] = inpatients;
    statistics[InpatientDaysTotal] += inpatients;
}
