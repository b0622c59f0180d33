// GameData: the state of the profile being played.
//
// So far it holds what the records and tuning objects of the game data work
// with: the game clock's time factor and the day counter, the nine
// facilities, the twelve horse slots (0..3 the
// practice's own, 4..11 the customers'), the four catalogue records that the
// horse shop offers, and the 26 animal records. One instance for the whole
// run (Instance); every game subsystem reads and changes it directly, on the
// main thread. Slot and record indices are not checked; callers keep within
// the counts below.
#pragma once

#include "Game/Data/AnimalData.h"
#include "Game/Data/FacilityData.h"
#include "Game/Data/HorseCatalogItem.h"
#include "Game/Data/HorseData.h"
#include "Library/Core/Singleton.h"

class GameData : public Singleton<GameData>
{
public:
    static constexpr int HorseSlotCount = 12;
    static constexpr int OwnHorseSlotCount = 4;
    static constexpr int HorseOfferCount = 4;
    static constexpr int AnimalCount = 26;

    enum Facility
    {
        Praxis = 0,
        Stable = 1,
        TherapyHouse = 2,
        DogHouse = 3,
        CatHouse = 4,
        SmallAnimalHouse = 5,
        GateFields = 6,
        GateWoods = 7,
        GateBeach = 8,
        FacilityCount = 9,
    };

    GameData();

    float GetTimeFactor() const { return timeFactor; }
    void SetTimeFactor(float factor) { timeFactor = factor; }
    int GetDay() const { return day; }
    void SetDay(int value) { day = value; }
    void IncrementDay() { ++day; }

    FacilityData& GetFacility(int facility) { return facilities[facility]; }

    HorseData& GetHorse(int slot) { return horses[slot]; }
    // The own slots in use: 4 once the stable is built up (level 2 or 3).
    int GetHorseSlotCount() const;
    HorseCatalogItem& GetHorseOffer(int index) { return horseOffers[index]; }
    AnimalData& GetAnimal(int index) { return animals[index]; }

private:
    float timeFactor = 1.0f;
    int day = 1;
    FacilityData facilities[FacilityCount];
    HorseData horses[HorseSlotCount];
    HorseCatalogItem horseOffers[HorseOfferCount];
    AnimalData animals[AnimalCount];
};
