// How a case ends: the report and the pay, the game time the case took,
// and the patient's records (a new stationary patient admitted, an
// inpatient's stay counted down, a healed one picked up).
#include "Game/ExaminationController/ExaminationController.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Data/AnimalProperties.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/ExaminationTreatment/Disease.h"
#include "Game/ExaminationTreatment/MistakeIndicator.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Horses/Paddock.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Math/MathHelpers.h"

#include <algorithm>

namespace {

// Text ids for the box in ShowNoRoomMessage, which passes the body before the title.
constexpr int NoRoomTitle = 201028;
constexpr int NoRoomBody = 201029;
// The stalls that keep inpatient horses; slot 0 is the player's own.
constexpr int FirstInpatientStall = 1;
constexpr int LastInpatientStall = 3;

bool IsInpatientStall(int slot)
{
    return slot >= FirstInpatientStall && slot <= LastInpatientStall;
}

// The range test comes first, so GameData is asked only about slots 1 to 3. A slot outside that
// range never counts as free here, even if nothing stands in it.
bool IsFreeInpatientStall(int slot)
{
    return IsInpatientStall(slot) && !GameData::Instance()->IsHorseSlotUsed(slot);
}

// The position is set into a finished rotation, so the heading turns the object on the spot and
// does not swing it around the world's origin.
Matrix4 PlaceAt(const Vector3& position, float heading)
{
    Matrix4 place = Matrix4::RotationY(heading);
    place.SetTranslation(position.x, position.y, position.z);
    return place;
}

} // namespace

// ---- the report ---------------------------------------------------------------------

void ExaminationController::FinishCase()
{
    // Needs disease to be set, since the earnings are read before the outcome is looked at.
    // Aborted is tested before failed, so a case with both flags is reported as aborted; neither
    // outcome pays.
    reportShown = true;
    // Kept in a member because ChargeGameTime and UpdateRecords choose their branch by it, so both
    // must run after this method.
    pickUp = IsPickUp();
    pay = 0;
    int days = 0;
    const int earnings = disease->maximumEarnings;
    if (aborted) {
        reportKind = treatmentOnly ? InpatientAborted : NewAborted;
    } else if (failed) {
        reportKind = pickUp ? PickUpFailed : treatmentOnly ? InpatientFailed : NewFailed;
    } else {
        CountTreatedSpecies();
        GameData* data = GameData::Instance();
        if (pickUp) {
            reportKind = PickedUp;
            const AnimalProperties* properties = GetPatientProperties();
            const float health = properties != nullptr ? properties->GetValue(AnimalProperties::Health) : 0.0f;
            // With health 0.75 and earnings of 200 a pick-up pays 150. Missing properties count as
            // health 0, which the minimum below still lifts to 1 when the disease earns anything.
            pay = int(health * float(earnings));
            // A healed patient always pays something.
            if (pay == 0 && earnings > 0)
                pay = 1;
        } else if (treatmentOnly) {
            reportKind = InpatientTreated;
            data->CountInpatientTreated();
        } else {
            data->CountPatientTreated();
            // An admitted patient pays nothing yet: pay stays 0 and the report gets the length of
            // the stay instead. The money comes later, through the pick-up branch above.
            if (disease->IsStationary()) {
                reportKind = Admitted;
                days = disease->GetInpatientDays();
            } else {
                reportKind = Treated;
                // A mistake takes a quarter off the earnings: with 200 to earn, one mistake gives
                // 0.75 * 200 = 150. The cast drops any fraction.
                pay = int((1.0f - float(mistakes) * 0.5f * 0.5f) * float(earnings));
            }
        }
    }
    if (pay > 0)
        SoundEngine::Instance()->PlaySound("coins");
    GameData::Instance()->AddMoney(pay);
    // The report and its page are set before the sheet opens, so it opens on the finished figures.
    patientFile.SetReport(reportKind, days, pay);
    patientFile.SetPage(PatientFileSheet::ReportPage);
    patientFile.Open();
}

void ExaminationController::CountTreatedSpecies() const
{
    // FinishCase calls this for successful cases only. A horse is settled by this starting value,
    // without reading animal.
    int statistic = GameData::HorsesTreated;
    if (!isHorse) {
        switch (Species(animal->GetSpecies())) {
        case Species::GuineaPig:
            statistic = GameData::GuineaPigsTreated;
            break;
        case Species::Budgie:
            statistic = GameData::BudgiesTreated;
            break;
        case Species::Cockatoo:
            statistic = GameData::CockatoosTreated;
            break;
        case Species::Hamster:
            statistic = GameData::HamstersTreated;
            break;
        case Species::Cat:
            statistic = GameData::CatsTreated;
            break;
        case Species::DogBig:
        case Species::DogSmall:
            statistic = GameData::DogsTreated;
            break;
        // A species without a case of its own is counted as a rabbit, so a new species needs a
        // case here to get its own statistic.
        default:
            statistic = GameData::RabbitsTreated;
            break;
        }
    }
    GameData::Instance()->AddStatistic(statistic, 1);
}

// ---- the game time ------------------------------------------------------------------

void ExaminationController::ChargeGameTime()
{
    const ExaminationTreatmentLevelParameter& times = levelParameter;
    float charged = times.inpatientPickupGameTime;
    // The real time spent is mapped linearly onto the game time range and clamped at both ends.
    // With real bounds 60 and 180 and game bounds 600 and 1800, a real time of 120 gives t = 0.5
    // and a charge of 1200. A pick-up skips this and costs its fixed time.
    if (!pickUp) {
        const float minReal = treatmentOnly ? times.minTreatmentOnlyRealTime : times.minExamTreatmentRealTime;
        const float maxReal = treatmentOnly ? times.maxTreatmentOnlyRealTime : times.maxExamTreatmentRealTime;
        const float minGame = treatmentOnly ? times.minTreatmentOnlyGameTime : times.minExamTreatmentGameTime;
        const float maxGame = treatmentOnly ? times.maxTreatmentOnlyGameTime : times.maxExamTreatmentGameTime;
        float t = 0.0f;
        // Equal bounds would divide by zero, so the range becomes a step: up to the bound costs
        // the minimum, beyond it the maximum.
        if (maxReal == minReal)
            t = realTime > minReal ? 1.0f : 0.0f;
        else
            t = std::clamp((realTime - minReal) / (maxReal - minReal), 0.0f, 1.0f);
        charged = minGame + t * (maxGame - minGame);
    }
    // The fraction is cut once, so the game clock and the animals' properties advance by the same
    // whole amount.
    const float seconds = float(int(charged));
    GameData* data = GameData::Instance();
    data->AddTime(seconds);
    AnimalPropertiesManager::Instance()->PassTime(seconds);
    data->SetTimeFactor(savedTimeRate);
}

// ---- the records --------------------------------------------------------------------

void ExaminationController::ApplyResult(AnimalProperties& properties) const
{
    // Failure and abort count as the same outcome for the patient, although the report tells them
    // apart.
    properties.ApplyTreatment(failed || aborted, mistakeIndicator->GetMistakeCount(), disease->GetInpatientDays());
}

void ExaminationController::UpdateRecords()
{
    if (isHorse)
        UpdateHorseRecords(pickUp);
    else
        UpdateAnimalRecords(pickUp);
}

void ExaminationController::UpdateHorseRecords(bool wasPickUp)
{
    HorseData* record = horse->GetHorseData();
    if (record == nullptr)
        return;
    const bool hasDisease = record->GetDiseaseIndex() != -1;
    GameData* data = GameData::Instance();
    if (wasPickUp) {
        Paddock* paddock = Paddock::Instance();
        if (paddock->IsInPaddock(horseSlot))
            paddock->RemoveHorse(horseSlot);
        record->SetLocation(HorseData::InStall);
        horse->SetTransform(PlaceAt(returnPosition, returnHeading));
        HorseManager::Instance()->FadeOutHorse(horseSlot);
        // Comes last in this branch: the steps above still work with the horse's record and slot,
        // and nothing reads them afterwards.
        data->RemoveHorse(horseSlot);
        return;
    }
    if (treatmentOnly) {
        record->SetLocation(HorseData::InStall);
        horse->SetTransform(PlaceAt(returnPosition, returnHeading));
        if (hasDisease)
            ApplyResult(record->GetProperties());
        // Checked after the treatment has been applied, so it sees the record as the treatment
        // left it.
        if (record->GetInpatientDaysRemaining() == 1 && record->GetCaseStage() != 0)
            record->GetProperties().Discharge();
        return;
    }
    // From here on the patient is a new horse. The copy goes into the stall, so the results below
    // are written to the stored record and not to the visiting horse's own.
    HorseData copy = *record;
    horse->StopAllAnimations();
    // Only a free inpatient stall takes the horse; any other request is
    // the no-room case.
    const int stall = request.horseSlot;
    const bool admit = hasDisease && disease->IsStationary() && !failed && !aborted && IsFreeInpatientStall(stall);
    if (!admit)
        return;
    data->StoreHorse(copy, stall);
    HorseData& stored = data->GetHorseData(stall);
    // If no horse could be created, only the placing is skipped; the stored record is still filled
    // in below.
    if (Horse* admitted = HorseManager::Instance()->CreateHorse(stall))
        admitted->SetTransform(PlaceAt(request.horsePosition, request.horseHeading));
    // One more than the disease's stay, so 3 days are stored as 4. The inpatient branch above
    // looks for the value 1 before it discharges.
    stored.SetInpatientDaysRemaining(disease->GetInpatientDays() + 1);
    // Comes before ApplyResult, so the treatment's outcome builds on the randomised values; the
    // animal records keep the same order.
    stored.GetProperties().RandomizeNewInpatient();
    ApplyResult(stored.GetProperties());
}

void ExaminationController::UpdateAnimalRecords(bool wasPickUp)
{
    AnimalData& record = animal->GetAnimalData();
    AnimalManager* manager = AnimalManager::Instance();
    if (wasPickUp) {
        manager->RemoveAnimal(animal);
        animal->SetMode(Animal::HeldMode);
        return;
    }
    animal->SetMode(savedAnimalMode);
    const bool hasDisease = record.GetDiseaseIndex() != -1;
    // AddAnimal stands last because it changes the manager: it is tried only when the other
    // conditions hold, and its result decides whether the stay is set up.
    if (!treatmentOnly && hasDisease && disease->IsStationary() && !failed && !aborted && manager->AddAnimal(animal)) {
        record.GetProperties().RandomizeNewInpatient();
        record.SetInpatientDaysRemaining(disease->GetInpatientDays() + 1);
    }
    // Applies to diseased animals whether or not they were just admitted, whereas a new horse that
    // is not admitted gets no result.
    if (hasDisease)
        ApplyResult(record.GetProperties());
    if (record.GetCageIndex() >= 0 && record.GetInpatientDaysRemaining() == 1 && record.GetCaseStage() != 0)
        record.GetProperties().Discharge();
}

void ExaminationController::ShowNoRoomMessage()
{
    if (failed || aborted || disease == nullptr || !disease->IsStationary())
        return;
    // A patient already in an inpatient stall or a cage needs no new place. The stalls are read as
    // they stand at the call: once UpdateRecords has stored a horse in the requested stall, that
    // stall no longer counts as free.
    bool noRoom = false;
    if (isHorse)
        noRoom = !IsInpatientStall(horseSlot) && !IsFreeInpatientStall(request.horseSlot);
    else
        noRoom = animal->GetAnimalData().GetCageIndex() < 0 && !AnimalManager::Instance()->HasRoomForAnimal(animal);
    if (noRoom)
        MessageBoxManager::Instance()->ShowGenericMessageBoxByIds(NoRoomBody, NoRoomTitle, 0, 9);
}
