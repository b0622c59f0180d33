/*
 * Keeps the chain of objectives in one constant array, where a row's position is the objective's
 * number. That lets Find index the array directly, while IndexOf walks it to turn a settings key
 * into the same number. The rows are plain data: whoever checks an objective reads the condition,
 * subject and level from its row. A compile-time check holds the array and the Objective enum
 * together.
 */
#include "Game/Data/ObjectiveTable.h"

#include "Game/Data/GameData.h"
#include "Library/Core/Base/String.h"

#include <iterator>

namespace {

using enum Objective;
using enum ObjectiveCondition;

// The riding state names itself after the level it rides. The
// exercise-therapy qualification is spelt as the settings files have always
// spelt it, while its item is spelt right.
constexpr ObjectiveRow Rows[] = {
    { First, "FIRST", Always },
    { BuyMedicine, "BUY_MEDICINE", WorldState, 0, 0, "CityState" },
    { TreatAnimal, "TREAT_ANIMAL", Counted, GameData::PatientsTreatedTotal },
    { TreatGuineaPig, "TREAT_GUINEA_PIG", Counted, GameData::GuineaPigsTreated },
    { TreatRabbit, "TREAT_RABBIT", Counted, GameData::RabbitsTreated },
    { TreatBudgerigar, "TREAT_BUDGERIGAR", Counted, GameData::BudgiesTreated },
    { BuildSmallAnimalHouse, "BUILD_SMALL_ANIMAL_HOUSE", FacilityAbove, GameData::SmallAnimalHouse, 1 },
    { Upgrade1SmallAnimalHouse, "UPGRADE1_SMALL_ANIMAL_HOUSE", FacilityAbove, GameData::SmallAnimalHouse, 2 },
    { QualificationCats, "QUALIFICATION_CATS", Holds, GameData::QualificationCats },
    { TreatCat, "TREAT_CAT", Counted, GameData::CatsTreated },
    { Upgrade1Practice, "UPGRADE1_PRACTICE", FacilityAbove, GameData::Praxis, 1 },
    { BuildCatHouse, "BUILD_CAT_HOUSE", FacilityAbove, GameData::CatHouse, 1 },
    { QualificationDogs, "QUALIFICATION_DOGS", Holds, GameData::QualificationDogs },
    { TreatDog, "TREAT_DOG", Counted, GameData::DogsTreated },
    { BuildDogHouse, "BUILD_DOG_HOUSE", FacilityAbove, GameData::DogHouse, 1 },
    { BuildStable, "BUILD_STABLE", FacilityAbove, GameData::Stable, 1, "", GameData::FeatureFields },
    { UnlockFields, "UNLOCK_FIELDS", SecondCheck },
    { VisitFields, "VISIT_FIELDS", WorldState, 0, 0, "RidingStatefields" },
    { QualificationHorses, "QUALIFICATION_HORSES", Holds, GameData::QualificationHorses, 0, "",
        GameData::FeatureForest },
    { UnlockForest, "UNLOCK_FOREST", SecondCheck },
    { VisitForest, "VISIT_FOREST", WorldState, 0, 0, "RidingStateforest" },
    { BuildTherapyCenter, "BUILD_THERAPY_CENTER", FacilityAbove, GameData::TherapyHouse, 1 },
    { TreatHorse, "TREAT_HORSE", Counted, GameData::HorsesTreated, 0, "", GameData::FeatureBeach },
    { UnlockBeach, "UNLOCK_BEACH", SecondCheck },
    { VisitBeach, "VISIT_BEACH", WorldState, 0, 0, "RidingStatebeach" },
    { QualificationExerciseTherapy, "QUALIFICATION_EXCERCISE_THERAPY", Holds, GameData::QualificationExerciseTherapy },
    { Last, "LAST", Never },
};

// Find trusts the position, so a swapped or missing row would hand out another objective's
// condition. This stops the build instead.
static_assert(
    [] {
        // Runs over the rows that exist, not Count, so a short table is never read past its end.
        for (int i = 0; i < int(std::size(Rows)); ++i) {
            if (Rows[i].objective != Objective(i))
                return false;
        }
        // The loop alone would accept a table lacking its last row, since the 26 rows left still
        // match their positions.
        return std::size(Rows) == size_t(ObjectiveTable::Count);
    }(),
    "one row per objective, in the order of the chain");

} // namespace

const ObjectiveRow* ObjectiveTable::Find(int index)
{
    return index >= 0 && index < Count ? &Rows[index] : nullptr;
}

// An unknown key gives Count, 27, which Find in turn answers with null.
int ObjectiveTable::IndexOf(const char* key)
{
    for (int index = 0; index < Count; ++index) {
        if (String(Rows[index].key).EqualsNoCase(key))
            return index;
    }
    return Count;
}
