// AnimalPropertiesManager: the 41 tuning values of the animals' care model,
// and the clock that ages every animal and horse of the profile at once.
//
// The aged sets are the own horses in the usable stable slots and the
// animals that live in a cage. Update runs each frame of the places where
// time passes; PassTime, PassNight and PassRestOfDay apply game time that
// was charged in one go (a mini-game, an examination, the night, a skipped
// day). Values read or written below 0 become 0. Lives in the cast "global"
// as "AnimalPropertiesSettings"; main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"

class AnimalProperties;

class AnimalPropertiesManager : public Singleton<AnimalPropertiesManager>, public Object
{
public:
    enum Parameter
    {
        DefCleanlinessDecSpeed = 0,
        DefActivityDecSpeed = 1,
        FeedFeedingDecSpeed = 2, // food types 0..2 use 2..4
        DefSatisfactionDecSpeed = 5,
        NewInpatientMinHealth = 6, // min and max of each property follow, 6..21
        OwnHorseMinHealth = 22,
        EatingFeedingInc = 23,
        TreatmentMistakeHealthDec = 24,
        PlayBallActivityInc = 25,
        InteractionActivityInc = 26,
        StrokingSatisfactionInc = 27,
        StrokingActivityInc = 28,
        CleaningCleanlinessInc = 29,
        MinCleanlinessHealthDecSpd = 30,
        MinSatisfactionHealthDecSpd = 31,
        MinActivityHealthDecSpd = 32,
        MinFeedingHealthDecSpd = 33,
        PaddockHealthIncSpd = 34,
        PaddockFeedingIncSpd = 35,
        PaddockActivityIncSpd = 36,
        PaddockSatisfactionIncSpd = 37,
        RidingActivityIncSpd = 38,
        NightWeight = 39,
        RestOfDayWeight = 40,
        ParameterCount = 41,
    };

    AnimalPropertiesManager();
    const char* GetClassName() const override { return "AnimalPropertiesManager"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // An index outside the 41 is logged: it reads 0 and sets nothing.
    float GetParameter(int index) const;
    void SetParameter(int index, float value);
    static const char* GetParameterName(int index);

    void Update(float dt);
    void PassTime(float seconds);
    void PassNight();
    void PassRestOfDay(float seconds);
    void ResetDailyCounts();

private:
    void ClampNegativeParameters();
    // Calls horseStep on each aged horse (with its slot) and animalStep on
    // each aged animal.
    template <class HorseStep, class AnimalStep> void ForEachAged(HorseStep horseStep, AnimalStep animalStep);

    float parameters[ParameterCount];
};
