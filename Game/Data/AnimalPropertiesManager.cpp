/*
 * Ages the profile's horses and caged animals, and holds the tuning values of their care model.
 * Every walk over the profile goes through ForEachAged, which alone decides who takes part; the
 * public methods differ only in the AnimalProperties call their lambdas make. Update handles
 * single frames, while the Pass methods apply a longer span in one call. The tuning values are an
 * array whose index also selects the name under which Serialize stores them.
 */
#include "Game/Data/AnimalPropertiesManager.h"

#include "Game/Data/AnimalProperties.h"
#include "Game/Data/GameData.h"
#include "Game/Data/Records/TableIndex.h"
#include "Library/Core/Data/Serializer.h"

#include <algorithm>

namespace {

// The order must match the Parameter enum, since both are indexed alike: entry 14, "New Inpatient
// Min Feeding", is 6 + 2 * 4, with 4 being AnimalProperties::Feeding. The strings are also the
// keys in Serialize, so a reworded one no longer matches stored settings.
const char* const ParameterNames[AnimalPropertiesManager::ParameterCount] = {
    "Def Cleanliness Dec Speed",
    "Def Activity Dec Speed",
    "* Feed Feeding Dec Speed",
    "** Feed Feeding Dec Speed",
    "*** Feed Feeding Dec Speed",
    "Def Satisfaction Dec Speed",
    "New Inpatient Min Health",
    "New Inpatient Max Health",
    "New Inpatient Min Cleanliness",
    "New Inpatient Max Cleanliness",
    "New Inpatient Min Satisfaction",
    "New Inpatient Max Satisfaction",
    "New Inpatient Min Activity",
    "New Inpatient Max Activity",
    "New Inpatient Min Feeding",
    "New Inpatient Max Feeding",
    "New Inpatient Min Strength",
    "New Inpatient Max Strength",
    "New Inpatient Min Endurance",
    "New Inpatient Max Endurance",
    "New Inpatient Min Experience",
    "New Inpatient Max Experience",
    "Own Horse Min Health",
    "Eating Feeding Inc",
    "Treatment Mistake Health Dec",
    "Play Ball Activity Inc",
    "Interaction Activity Inc",
    "Stroking Satisfaction Inc",
    "Stroking Activity Inc",
    "Cleaning Cleanliness Inc",
    "Min Cleanliness Health Dec Spd",
    "Min Satisfaction Health Dec Spd",
    "Min Activity Health Dec Spd",
    "Min Feeding Health Dec Spd",
    "Paddock Health Inc Spd",
    "Paddock Feeding Inc Spd",
    "Paddock Activity Inc Spd",
    "Paddock Satisfaction Inc Spd",
    "Riding Activity Inc Spd",
    "Night Weight",
    "Rest of Day Weight",
};

} // namespace

AnimalPropertiesManager::AnimalPropertiesManager()
{
    // Until settings are read every value is 0.01, so each inpatient minimum equals its maximum.
    std::fill(std::begin(parameters), std::end(parameters), 0.01f);
}

const char* AnimalPropertiesManager::GetParameterName(int index)
{
    // A bad index yields an empty string rather than null, so the result can be used as text
    // without a check.
    return CheckTableIndex("AnimalPropertiesManager", "GetParameterName", index, ParameterCount) ? ParameterNames[index]
                                                                                                 : "";
}

float AnimalPropertiesManager::GetParameter(int index) const
{
    return CheckTableIndex("AnimalPropertiesManager", "GetParameter", index, ParameterCount) ? parameters[index] : 0.0f;
}

void AnimalPropertiesManager::SetParameter(int index, float value)
{
    if (CheckTableIndex("AnimalPropertiesManager", "SetParameter", index, ParameterCount))
        parameters[index] = value;
}

void AnimalPropertiesManager::ClampNegativeParameters()
{
    for (float& parameter : parameters)
        parameter = std::max(parameter, 0.0f);
}

void AnimalPropertiesManager::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AnimalProperties", name);
    // Clamping comes before the loop when writing, so no negative value is stored, and after it
    // when reading, because the loop brings the values in raw.
    if (serializer.IsWriting())
        ClampNegativeParameters();
    for (int i = 0; i < ParameterCount; ++i)
        serializer.SerializeFloat(ParameterNames[i], parameters[i]);
    if (serializer.IsReading())
        ClampNegativeParameters();
    serializer.EndGroup();
}

// Horses come first, then animals. Being defined here, the template can only be instantiated by
// the methods of this source file.
template <class HorseStep, class AnimalStep>
void AnimalPropertiesManager::ForEachAged(HorseStep horseStep, AnimalStep animalStep)
{
    GameData* data = GameData::Instance();
    const int slots = data->GetHorseSlotCount();
    for (int slot = 0; slot < slots; ++slot) {
        HorseData& horse = data->GetHorseData(slot);
        if (!horse.IsEmpty())
            horseStep(horse, slot);
    }
    for (int i = 0; i < GameData::AnimalCount; ++i) {
        AnimalData& animal = data->GetAnimalData(i);
        // Cage 0 is a real cage; a negative index means the animal lives in none and does not age.
        if (animal.HasSpecies() && animal.GetCageIndex() >= 0)
            animalStep(animal);
    }
}

void AnimalPropertiesManager::Update(float dt)
{
    ForEachAged(
        [dt](HorseData& horse, int slot) {
            horse.GetProperties().DecayFrame(dt);
            // Slot 0 alone gets the own-horse health step, and only after its decay, so the step
            // works on this frame's lowered values.
            if (slot == 0)
                horse.GetProperties().UpdateOwnHorseHealth();
        },
        [dt](AnimalData& animal) { animal.GetProperties().DecayFrame(dt); });
}

void AnimalPropertiesManager::PassTime(float seconds)
{
    ForEachAged(
        [seconds](HorseData& horse, int) {
            // The location is read once, so the whole span is judged by where the horse is at the
            // time of the call. Animals pass true because ForEachAged has already limited them to
            // those in a cage.
            horse.GetProperties().DecayWithCleanliness(seconds, horse.GetLocation() == HorseData::InStall);
        },
        [seconds](AnimalData& animal) { animal.GetProperties().DecayWithCleanliness(seconds, true); });
}

// Takes no duration; DecayNight has to know the night's length itself. The stall rule is the same
// as in PassTime.
void AnimalPropertiesManager::PassNight()
{
    ForEachAged(
        [](HorseData& horse, int) { horse.GetProperties().DecayNight(horse.GetLocation() == HorseData::InStall); },
        [](AnimalData& animal) { animal.GetProperties().DecayNight(true); });
}

void AnimalPropertiesManager::PassRestOfDay(float seconds)
{
    ForEachAged([seconds](HorseData& horse,
                    int) { horse.GetProperties().DecayRestOfDay(seconds, horse.GetLocation() == HorseData::InStall); },
        [seconds](AnimalData& animal) { animal.GetProperties().DecayRestOfDay(seconds, true); });
}

void AnimalPropertiesManager::ResetDailyCounts()
{
    // Uses the same filter as ageing, so an animal without a cage keeps its counts.
    ForEachAged([](HorseData& horse, int) { horse.GetProperties().ResetDailyCounts(); },
        [](AnimalData& animal) { animal.GetProperties().ResetDailyCounts(); });
}
