// ObjectiveTable: the chain of 27 objectives that leads the player through
// the game, from "FIRST" to "LAST", said once: one row per objective in
// chain order, with its key (the name of its record in the settings, looked
// up without regard to case) and the condition that completes it. The
// profile keeps each objective's state by its number; the objective manager
// checks the conditions; the patient list asks for a few by name.
//
// The numbers are the places in the chain and are saved in the profile, so
// Objective names them in that order and the table is checked against it.
// Constant data; any thread may read it.
#pragma once

enum class Objective : int
{
    First,
    BuyMedicine,
    TreatAnimal,
    TreatGuineaPig,
    TreatRabbit,
    TreatBudgerigar,
    BuildSmallAnimalHouse,
    Upgrade1SmallAnimalHouse,
    QualificationCats,
    TreatCat,
    Upgrade1Practice,
    BuildCatHouse,
    QualificationDogs,
    TreatDog,
    BuildDogHouse,
    BuildStable,
    UnlockFields,
    VisitFields,
    QualificationHorses,
    UnlockForest,
    VisitForest,
    BuildTherapyCenter,
    TreatHorse,
    UnlockBeach,
    VisitBeach,
    QualificationExerciseTherapy,
    Last,
    Count,
};

// The state the profile keeps for each objective, as the number it saves.
namespace ObjectiveState {

constexpr int NotStarted = 0;
// Running and shown: marked new for the head-up display.
constexpr int New = 1;
// Two more open states, which the chain itself never writes; OpenB marks
// the objective new as well.
constexpr int OpenA = 2;
constexpr int OpenB = 3;
// Done, or never shown.
constexpr int Done = 4;

} // namespace ObjectiveState

// What completes an objective.
enum class ObjectiveCondition : unsigned char
{
    Always,
    // The active world state has the row's name.
    WorldState,
    // The row's statistic is above 0.
    Counted,
    // The row's facility is above the row's level.
    FacilityAbove,
    // The row's item is held.
    Holds,
    // Not at its first check, so that its begin message shows first; the
    // objective manager keeps one latch per such objective.
    SecondCheck,
    Never,
};

struct ObjectiveRow
{
    static constexpr int NoFeature = -1;

    Objective objective;
    const char* key;
    ObjectiveCondition condition;
    // What the condition reads: a statistic, a facility or an item of the
    // profile.
    int subject = 0;
    int level = 0;
    const char* worldState = "";
    // The feature lock that completing the objective opens.
    int unlocks = NoFeature;
};

class ObjectiveTable
{
public:
    static constexpr int Count = int(Objective::Count);

    // The row of the objective numbered index, or null outside 0..Count - 1.
    static const ObjectiveRow* Find(int index);
    static const ObjectiveRow& Row(Objective objective) { return *Find(int(objective)); }
    // The number of the objective with the key, or Count for none.
    static int IndexOf(const char* key);
};
