// AnimalProperties: the eight care values of one animal or horse, each
// between its floor and 1: they decay with game time, rise with care, and
// health suffers while cleanliness, activity, feeding or satisfaction is
// empty. Rates are per day length (39600 s, 8:00 to 19:00) and come from the
// AnimalPropertiesManager's tuning; amounts are added within floor..1, and a
// floor starts at 0 and is raised when an inpatient stay ends.
//
// A horse's set never loses cleanliness through decay or gains it through
// cleaning: its hygiene is the stable's dirt. Property indices are not
// checked; callers use the named indices.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

class AnimalBehaviour;
class AnimalData;
class SaveGameArchive;
class HorseData;
class TerrainElement;

class AnimalProperties : public Object
{
public:
    enum Property
    {
        Health = 0,
        Cleanliness = 1,
        Satisfaction = 2,
        Activity = 3,
        Feeding = 4,
        Strength = 5,
        Endurance = 6,
        Experience = 7,
        Count = 8,
    };
    // The rates that GetRate and SetRate index.
    enum Rate
    {
        CleanlinessRate = 0,
        ActivityRate = 1,
        FeedingRate = 2,
        SatisfactionRate = 3,
        RateCount = 4,
    };
    static constexpr int CareKindCount = 2;

    static constexpr float DayLength = 39600.0f;
    static constexpr float NightLength = 46800.0f;
    static constexpr int DailyCareLimit = 1;
    // A value this close to 0 counts as empty.
    static constexpr float EmptyTolerance = 1.1920929e-7f;
    // A horse out of its stall is never quite dirty.
    static constexpr float HorseCleanlinessFloor = 2.3841858e-7f;
    // The animals' behaviour states that mean eating, and the behaviour mode
    // of an animal in its cage.
    static constexpr int EatingState = 5;
    static constexpr int EatingStateAlternative = 8;
    static constexpr int InCageMode = 0;

    // One value with its floor.
    struct Value
    {
        float value = 0.0f;
        const char* name = "UNSET NAME";
        float minimum = 0.0f;

        // Stores x within minimum..1.
        void Set(float x);
        void Add(float delta) { Set(value + delta); }
    };

    explicit AnimalProperties(bool horse);
    AnimalProperties(const AnimalProperties&) = default;
    AnimalProperties& operator=(const AnimalProperties&) = default;
    const char* GetClassName() const override { return "AnimalProperties"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // Part of the owner's block of the profile: the eight values, then the
    // four rates. Loaded values are taken over only from an intact archive,
    // through the floors.
    void SerializeSave(SaveGameArchive& archive);

    static const String& GetPropertyName(int index);

    // An index outside the eight properties, four rates or two care kinds
    // is logged; it reads 0 and changes nothing.
    float GetValue(int index) const;
    float GetMinimum(int index) const;
    float GetMissing(int index) const { return 1.0f - GetValue(index); }
    void SetValue(int index, float x);
    void AddValue(int index, float delta);
    // A random value in thousandths between low and high, both included.
    void SetRandomValue(int index, float low, float high);
    void ClearValues();
    float GetRate(int rate) const;
    void SetRate(int rate, float value);
    // Food types 0..2 choose how fast the meal wears off; others do nothing.
    void SetFoodType(int foodType);
    void ResetDailyCounts();
    int GetCareCount(int kind) const;
    void RandomizeNewInpatient();
    // The end of an inpatient stay: health keeps its value as its floor, the
    // four care values at most 0.25.
    void Discharge();
    void ClearMinimums();
    bool IsDischarged() const { return discharged; }
    bool IsHorse() const { return horse; }
    bool IsEating() const { return eating; }

    // Care and activities.
    void CountCareAction(int kind);
    void AddAttention(float x);
    void AddInteraction(float x);
    void AddPlayBall();
    void AddCleaning(float x);
    void ApplyTreatment(bool failed, int mistakes, int stayDays);
    void PaddockStep(float t);
    void RidingStep(float t);

    // Decay over t game seconds.
    void Decay(float t);
    void ApplyNeglect(float t);
    void DecayFrame(float dt);
    void DecayWithCleanliness(float t, bool withCleanliness);
    void DecayNight(bool withCleanliness);
    void DecayRestOfDay(float seconds, bool withCleanliness);
    void DecayCleanliness(float t);
    void UpdateOwnHorseHealth();

    // An animal's frame: its meal while its behaviour is in an eating state
    // (the food in its cage's bowl fading meanwhile, hidden and full again
    // after), and its cleanliness while it sits in its cage.
    void UpdateAnimalEating(float dt, const AnimalBehaviour& animal);
    // A horse's frame: its meal in the stall, its cleanliness floor outside
    // and the paddock's gains.
    void UpdateHorse(float dt, const HorseData& horse);

    // The level element that shows the food in the bowl of a house's cage:
    // "BirdBowl_Food_03" and the like; empty for a location without bowls.
    static String GetBowlName(int location, int cage);

private:
    static float Parameter(int index);
    // Starts a meal on its first frame and adds this frame's share of it;
    // no progress while the game clock stands still.
    void EatStep(float t, float timeFactor, float mealSeconds);
    // The bowl shows and its food fades out over the meal's duration.
    static void EmptyBowlStep(TerrainElement& bowl, float t, float duration);

    float dayLength = DayLength;
    int careCounts[CareKindCount] = { 0, 0 };
    Value values[Count];
    float rates[RateCount];
    bool eating = false;
    float eatAmount = 0.0f;
    bool discharged = false;
    bool horse;
};
