/*
 * Keeps the condition of an animal or horse as values between a minimum and 1, and changes them
 * through time, care, food and treatment. Most of the tuning numbers come from
 * AnimalPropertiesManager. The step methods work in scaled time and divide by dayLength, so their
 * speeds are amounts per day. Decay lowers values and then lets ApplyNeglect take health for those
 * that are empty, while eating, cleaning, play and the paddock raise them. A meal spans many
 * frames, and the eating flag ties those frames together.
 */
#include "Game/Data/AnimalProperties.h"

#include "Game/Data/AnimalBehaviour.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/Records/TableIndex.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/World/TerrainElement.h"

#include <algorithm>
#include <cmath>

using Manager = AnimalPropertiesManager;

namespace {

// Turns frame time into the scaled time that the step methods expect. It must be applied once
// only: Decay and PaddockStep get time already scaled, while DecayFrame and RidingStep do the
// scaling themselves.
float TimeFactor()
{
    return GameData::Instance()->GetTimeFactor();
}

// The level element showing the food in the bowl of the record's cage;
// null for an animal without a house and cage or a level without it.
TerrainElement* BowlOf(const AnimalData& record)
{
    const String name = AnimalProperties::GetBowlName(record.GetLocation(), record.GetCageIndex());
    return name.Length() == 0 ? nullptr : FindCastObject<TerrainElement>(name.CStr());
}

} // namespace

void AnimalProperties::Value::Set(float x)
{
    // The minimum wins over a lower request: with a floor of 0.25, setting 0.1 stores 0.25.
    value = Clamp(x, minimum, 1.0f);
}

// The rates are copied from the parameters here, so a later parameter change does not reach an
// existing object by itself. Feeding starts with the rate of food type 0.
AnimalProperties::AnimalProperties(bool isHorse)
    : rates { Parameter(Manager::DefCleanlinessDecSpeed), Parameter(Manager::DefActivityDecSpeed),
        Parameter(Manager::FeedFeedingDecSpeed), Parameter(Manager::DefSatisfactionDecSpeed) }
    , horse(isHorse)
{
    // The strings are static inside GetPropertyName, so the pointers taken here stay valid.
    for (int i = 0; i < Count; ++i)
        values[i].name = GetPropertyName(i).CStr();
}

const String& AnimalProperties::GetPropertyName(int index)
{
    // The order must follow the property indices. The names also serve as keys in Serialize, so
    // changing one affects stored data.
    static const String names[Count]
        = { "Health", "Cleanliness", "Satisfaction", "Activity", "Feeding", "Strength", "Endurance", "Experience" };
    static const String none;
    return CheckTableIndex("AnimalProperties", "GetPropertyName", index, Count) ? names[index] : none;
}

float AnimalProperties::GetValue(int index) const
{
    return CheckTableIndex("AnimalProperties", "GetValue", index, Count) ? values[index].value : 0.0f;
}

float AnimalProperties::GetMinimum(int index) const
{
    return CheckTableIndex("AnimalProperties", "GetMinimum", index, Count) ? values[index].minimum : 0.0f;
}

void AnimalProperties::AddValue(int index, float delta)
{
    if (CheckTableIndex("AnimalProperties", "AddValue", index, Count))
        values[index].Add(delta);
}

float AnimalProperties::GetRate(int rate) const
{
    return CheckTableIndex("AnimalProperties", "GetRate", rate, RateCount) ? rates[rate] : 0.0f;
}

void AnimalProperties::SetRate(int rate, float value)
{
    if (CheckTableIndex("AnimalProperties", "SetRate", rate, RateCount))
        rates[rate] = value;
}

int AnimalProperties::GetCareCount(int kind) const
{
    return CheckTableIndex("AnimalProperties", "GetCareCount", kind, CareKindCount) ? careCounts[kind] : 0;
}

float AnimalProperties::Parameter(int index)
{
    return Manager::Instance()->GetParameter(index);
}

void AnimalProperties::SetValue(int index, float x)
{
    if (CheckTableIndex("AnimalProperties", "SetValue", index, Count))
        values[index].Set(Clamp(x, 0.0f, 1.0f));
}

void AnimalProperties::SetRandomValue(int index, float low, float high)
{
    const int lowThousandths = static_cast<int>(Clamp(low, 0.0f, 1.0f) * 1000.0f);
    // Whole thousandths make the draw an integer one: 0.25 to 0.5 becomes 250 to 500, and a drawn
    // 375 is stored as 0.375. The + 1 below makes the high end reachable.
    int highThousandths = static_cast<int>(Clamp(high, 0.0f, 1.0f) * 1000.0f);
    // A range given upside down draws nothing: the low end holds.
    highThousandths = std::max(highThousandths, lowThousandths);
    int thousandths = lowThousandths;
    if (lowThousandths != highThousandths)
        thousandths = RandomRange(lowThousandths, highThousandths + 1);
    SetValue(index, static_cast<float>(thousandths) * 0.001f);
}

void AnimalProperties::ClearValues()
{
    for (Value& value : values)
        value.Set(0.0f);
}

void AnimalProperties::SetFoodType(int foodType)
{
    // The three food types use consecutive parameters, starting at FeedFeedingDecSpeed. Any other
    // type leaves the current rate in place.
    if (foodType >= 0 && foodType <= 2)
        rates[FeedingRate] = Parameter(Manager::FeedFeedingDecSpeed + foodType);
}

void AnimalProperties::ResetDailyCounts()
{
    careCounts[0] = careCounts[1] = 0;
}

void AnimalProperties::RandomizeNewInpatient()
{
    // The parameters must lie in pairs of low and high in property order: property 0 reads offsets
    // 0 and 1, property 4 reads offsets 8 and 9.
    for (int i = 0; i < Count; ++i)
        SetRandomValue(i, Parameter(Manager::NewInpatientMinHealth + 2 * i),
            Parameter(Manager::NewInpatientMinHealth + 2 * i + 1));
    ResetDailyCounts();
}

void AnimalProperties::Discharge()
{
    // Health is held at the level reached during the stay.
    values[Health].minimum = values[Health].value;
    for (int i : { Cleanliness, Satisfaction, Activity, Feeding })
        values[i].minimum = std::min(values[i].value, 0.25f);
    discharged = true;
}

void AnimalProperties::ClearMinimums()
{
    for (Value& value : values)
        value.minimum = 0.0f;
    discharged = false;
}

void AnimalProperties::CountCareAction(int kind)
{
    if (!CheckTableIndex("AnimalProperties", "CountCareAction", kind, CareKindCount))
        return;
    // Counting goes on past the limit, but only the first DailyCareLimit actions of a kind raise
    // activity, until ResetDailyCounts starts over.
    ++careCounts[kind];
    if (careCounts[kind] <= DailyCareLimit)
        AddValue(Activity, Parameter(Manager::InteractionActivityInc));
}

void AnimalProperties::AddAttention(float x)
{
    AddValue(Satisfaction, Parameter(Manager::StrokingSatisfactionInc) * x);
    AddValue(Activity, x * Parameter(Manager::StrokingActivityInc));
}

void AnimalProperties::AddInteraction(float x)
{
    AddValue(Activity, Parameter(Manager::InteractionActivityInc) * x);
}

void AnimalProperties::AddPlayBall()
{
    AddValue(Activity, Parameter(Manager::PlayBallActivityInc));
}

void AnimalProperties::AddCleaning(float x)
{
    if (!horse)
        AddValue(Cleanliness, Parameter(Manager::CleaningCleanlinessInc) * x);
}

void AnimalProperties::ApplyTreatment(bool failed, int mistakes, int stayDays)
{
    AddValue(Activity, Parameter(Manager::InteractionActivityInc));
    // Each successful treatment gives an equal share of full health: a stay of 3 days gives 1 / 4
    // = 0.25. The lower bound of 1 prevents a division by zero. Mistakes cost health whether or
    // not the treatment failed.
    if (!failed)
        AddValue(Health, 1.0f / static_cast<float>(std::max(stayDays + 1, 1)));
    if (mistakes > 0)
        AddValue(Health, -Parameter(Manager::TreatmentMistakeHealthDec) * static_cast<float>(mistakes));
}

void AnimalProperties::PaddockStep(float t)
{
    AddValue(Health, Parameter(Manager::PaddockHealthIncSpd) * t / dayLength);
    AddValue(Feeding, Parameter(Manager::PaddockFeedingIncSpd) * t / dayLength);
    AddValue(Activity, Parameter(Manager::PaddockActivityIncSpd) * t / dayLength);
    AddValue(Satisfaction, Parameter(Manager::PaddockSatisfactionIncSpd) * t / dayLength);
}

void AnimalProperties::RidingStep(float t)
{
    AddValue(Activity, Parameter(Manager::RidingActivityIncSpd) * (TimeFactor() * t / dayLength));
}

void AnimalProperties::Decay(float t)
{
    AddValue(Activity, -t * rates[ActivityRate] / dayLength);
    AddValue(Feeding, -t * rates[FeedingRate] / dayLength);
    AddValue(Satisfaction, -t * rates[SatisfactionRate] / dayLength);
    // Runs last, so a value that reached zero in this very step already costs health.
    ApplyNeglect(t);
}

void AnimalProperties::ApplyNeglect(float t)
{
    static constexpr struct
    {
        int property;
        int healthLoss;
    } neglect[] = {
        { Cleanliness, Manager::MinCleanlinessHealthDecSpd },
        { Activity, Manager::MinActivityHealthDecSpd },
        { Feeding, Manager::MinFeedingHealthDecSpd },
        { Satisfaction, Manager::MinSatisfactionHealthDecSpd },
    };
    for (const auto& rule : neglect) {
        // Each empty property takes its own share, so several at once add up. The tolerance treats
        // tiny float remainders as empty.
        if (std::fabs(values[rule.property].value) <= EmptyTolerance)
            AddValue(Health, -Parameter(rule.healthLoss) * t / dayLength);
    }
}

void AnimalProperties::DecayFrame(float dt)
{
    Decay(dt * TimeFactor());
}

void AnimalProperties::DecayWithCleanliness(float t, bool withCleanliness)
{
    // Done before Decay so that the neglect check inside it sees the new cleanliness.
    if (withCleanliness)
        DecayCleanliness(t);
    Decay(t);
}

void AnimalProperties::DecayNight(bool withCleanliness)
{
    DecayWithCleanliness(Parameter(Manager::NightWeight) * NightLength, withCleanliness);
}

void AnimalProperties::DecayRestOfDay(float seconds, bool withCleanliness)
{
    DecayWithCleanliness(seconds * Parameter(Manager::RestOfDayWeight), withCleanliness);
}

void AnimalProperties::DecayCleanliness(float t)
{
    if (!horse)
        AddValue(Cleanliness, -t * rates[CleanlinessRate] / dayLength);
}

void AnimalProperties::UpdateOwnHorseHealth()
{
    const float floor = Parameter(Manager::OwnHorseMinHealth);
    const float care
        = values[Activity].value + values[Cleanliness].value + values[Feeding].value + values[Satisfaction].value;
    // Health is the floor plus the average of the four values, scaled into the room above it:
    // floor 0.4 and a sum of 2.0 give 0.4 + 0.5 * 0.6 = 0.7. The direct write passes by the stored
    // minimum.
    values[Health].value = Clamp(floor + care * 0.25f * (1.0f - floor), 0.0f, 1.0f);
}

void AnimalProperties::EatStep(float t, float timeFactor, float mealSeconds)
{
    // The meal's total is fixed on its first step, so it does not shrink as feeding rises. With an
    // increase of 0.5 and feeding at 0.8, only 0.2 is given. Callers must clear the flag between
    // meals.
    if (!eating) {
        eating = true;
        eatAmount = std::min(Parameter(Manager::EatingFeedingInc), 1.0f - values[Feeding].value);
    }
    // Scaled like t, so the time factor cancels out and a meal lasts mealSeconds of frame time at
    // any game speed.
    const float duration = mealSeconds * timeFactor;
    if (duration > 0.0f)
        AddValue(Feeding, eatAmount / duration * t);
}

void AnimalProperties::UpdateAnimalEating(float dt, const AnimalBehaviour& animal)
{
    const float timeFactor = TimeFactor();
    const float t = dt * timeFactor;
    const int state = animal.GetBehaviourState();
    if (state == EatingState || state == EatingStateAlternative) {
        const float mealSeconds = BehaviourParameter::Instance()->animalEatingTime;
        EatStep(t, timeFactor, mealSeconds);
        if (TerrainElement* bowl = BowlOf(animal.GetRecord()))
            EmptyBowlStep(*bowl, t, timeFactor * mealSeconds);
    } else {
        // The bowl is looked up only when a meal has just ended: the frames
        // between meals stay free of name building and searches.
        TerrainElement* bowl = eating ? BowlOf(animal.GetRecord()) : nullptr;
        if (bowl != nullptr && bowl->IsVisible()) {
            bowl->SetVisible(false);
            bowl->SetAlpha(1.0f);
        }
        // Must come after the bowl lookup above, which uses the flag to tell that a meal has just
        // ended.
        eating = false;
    }
    if (animal.GetBehaviourMode() == InCageMode)
        DecayCleanliness(t);
}

void AnimalProperties::EmptyBowlStep(TerrainElement& bowl, float t, float duration)
{
    bowl.SetVisible(true);
    // Fades the food by the same fraction of the meal that EatStep feeds, so a bowl starting at
    // alpha 1 is empty when the meal is complete.
    if (duration > 0.0f)
        bowl.SetAlpha(Clamp(bowl.GetAlpha() - t / duration, 0.0f, 1.0f));
}

void AnimalProperties::UpdateHorse(float dt, const HorseData& horseData)
{
    const float timeFactor = TimeFactor();
    const float t = dt * timeFactor;
    if (horseData.IsEating())
        EatStep(t, timeFactor, BehaviourParameter::Instance()->eatTime);
    else
        eating = false;
    const int location = horseData.GetLocation();
    // Outside the stall a horse's cleanliness is lifted to this floor, by a direct write that
    // ignores the stored minimum.
    if (location != HorseData::InStall && values[Cleanliness].value <= HorseCleanlinessFloor)
        values[Cleanliness].value = HorseCleanlinessFloor;
    if (location == HorseData::InPaddock)
        PaddockStep(t);
}

String AnimalProperties::GetBowlName(int location, int cage)
{
    static const char* const bowls[] = { "BirdBowl_Food_", "CatBowl_Food_", "DogBowl_Food_", "SmallBowlFood_" };
    // Houses 0 to 3 match the order of the bowl names. NoHouse is 4 and an unset cage is -1, so
    // both give an empty name; cage 3 of the cat house gives CatBowl_Food_03.
    if (location < 0 || location > 3 || cage < 0)
        return String();
    return String::FromFormat("%s%02d", bowls[location], cage);
}

void AnimalProperties::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AnimalData", name);
    for (int i = 0; i < Count; ++i) {
        float value = values[i].value;
        serializer.SerializeFloat(GetPropertyName(i).CStr(), value);
        // Read values go through SetValue, so numbers outside 0 to 1 are clamped.
        if (serializer.IsReading())
            SetValue(i, value);
    }
    serializer.EndGroup();
}

void AnimalProperties::SerializeSave(SaveGameArchive& archive)
{
    float read[Count];
    for (int i = 0; i < Count; ++i) {
        read[i] = values[i].value;
        archive.SerializeFloat(read[i]);
    }
    // The values wait in a local array until all are read, so a failed load leaves the current
    // ones untouched.
    if (archive.IsLoading() && !archive.HasError()) {
        for (int i = 0; i < Count; ++i)
            SetValue(i, read[i]);
    }
    for (float& rate : rates)
        archive.SerializeFloat(rate);
}
