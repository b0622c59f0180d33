// The practice yard's plan, shared by every file of its level folder: the
// yard is 80 by 80 m around the practice, whose model stands at the origin
// with its waiting room, treatment table and horse therapy room where the
// game's code expects them (the avatar's start of the day, the customers'
// hub, the examination places). x runs east, z north; the yard's buildings
// face its middle.
//
//   north (z 40):  beach gate (-24)            town gate (32)
//   z 26:          bird, small-animal, cat and dog houses (x -12 to 18)
//   z 0:           woods gate (x -40), garden (-14), practice (0),
//                  fields gate (x 40)
//   z -10:         therapy room (-23.5), saddle rack and food store (10),
//                  the stable's boxes before its block (15 to 25)
//   z -34:         paddock (x 16 to 40)
#pragma once

#include "Game/Characters/Population/AnimalManager.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector3.h"

#include <string>

namespace YardLayout {

// Half the yard's side: its ground covers -HalfSize..HalfSize in x and z.
constexpr float HalfSize = 40.0f;

// Where the game's code puts the avatar at the start of a day, in front of
// the practice; the customers meet a little east of it, at the people's
// manager's hub.
constexpr Vector3 DayStart(-2.0025f, 0.0f, 12.153f);
// The horse patient's place in the therapy room of the practice's model.
constexpr Vector3 HorsePatient(-23.5f, 0.0f, -10.58f);

// The waiting room's six chairs stand in a row along the practice's back
// wall, the customers facing into the room.
constexpr int ChairCount = 6;
constexpr float FirstChairX = 3.4f;
constexpr float ChairSpacing = -0.8f;
constexpr float ChairZ = -2.5f;
constexpr Vector3 PracticeDoor(2.0f, 0.0f, 9.5f);

inline Vector3 ChairPosition(int chair)
{
    return Vector3(FirstChairX + ChairSpacing * float(chair), 0.0f, ChairZ);
}
inline std::string ChairTriggerName(int chair)
{
    return "TriggerChair" + std::to_string(chair);
}

// The stable: its block, and its four boxes in a row along its front, doors
// north to the yard.
constexpr Vector3 Stable(20.0f, 0.0f, -16.0f);
constexpr float FirstBoxX = 15.2f;
constexpr float BoxSpacing = 3.2f;
constexpr float BoxZ = -10.4f;

// The paddock's fences enclose x 16..40, z -40..-28; its gate is a gap in
// the northern fence at x 28.
constexpr float PaddockWest = 16.0f;
constexpr float PaddockEast = 40.0f;
constexpr float PaddockSouth = -40.0f;
constexpr float PaddockNorth = -28.0f;
constexpr Vector3 PaddockOutside(28.0f, 0.0f, -24.0f);
constexpr Vector3 PaddockDoor(28.0f, 0.0f, -28.0f);
constexpr Vector3 PaddockInside(28.0f, 0.0f, -32.0f);

// The animal houses in a row north of the practice, doors south, in the
// order of the game's house numbers (bird, cat, dog, small animals); each
// has two cages in front.
constexpr Vector3 AnimalHouses[4] = {
    { -12.0f, 0.0f, 26.0f }, // bird house
    { 8.0f, 0.0f, 26.0f }, // cat house
    { 18.0f, 0.0f, 26.0f }, // dog house
    { -2.0f, 0.0f, 26.0f }, // small-animal house
};
constexpr int CagesPerHouse = 2;
constexpr float CageOffsetX = 1.25f;
constexpr float CageZ = 21.5f;

inline Vector3 CagePosition(int house, int cage)
{
    return Vector3(AnimalHouses[house].x + (cage == 0 ? -CageOffsetX : CageOffsetX), 0.0f, CageZ);
}
// The cage's trigger, in front of it: "TriggerBirdHouseCage0" and so on.
inline std::string CageTriggerName(int house, int cage)
{
    return "Trigger" + std::string(AnimalManager::GetHouseName(house)) + "Cage" + std::to_string(cage);
}

// Where the sweeping game starts at a house, east of its cages, and at the
// stable, at its eastern end.
inline Vector3 HouseCleaningSpot(int house)
{
    return Vector3(AnimalHouses[house].x + 4.2f, 0.0f, CageZ - 0.5f);
}
constexpr Vector3 StableCleaningSpot(29.5f, 0.0f, -11.0f);

// The gates: the riding areas' doors at three edges, the town road's end.
constexpr Vector3 FieldsGate(40.0f, 0.0f, -4.0f);
constexpr Vector3 WoodsGate(-40.0f, 0.0f, 4.0f);
constexpr Vector3 BeachGate(-24.0f, 0.0f, 40.0f);
constexpr Vector3 TownGate(32.0f, 0.0f, 39.0f);

// The food store's three bins west of the stable, the saddle rack beside
// them.
constexpr Vector3 FoodStore(10.0f, 0.0f, -13.0f);
constexpr Vector3 SaddleRack(10.0f, 0.0f, -9.0f);

// The garden's two beds west of the practice.
constexpr Vector3 GardenBeds[2] = { { -14.0f, 0.0f, 5.0f }, { -14.0f, 0.0f, 8.5f } };

// Bed and wardrobe in the practice's western half; the shelf of the
// inventory in its eastern half.
constexpr Vector3 Bed(-6.5f, 0.0f, 5.5f);
constexpr Vector3 Wardrobe(-7.4f, 0.0f, 0.0f);
constexpr Vector3 InventoryShelf(2.8f, 0.0f, 4.5f);

// The six facility signs, by the game's facility names; the three animal
// houses' signs stand before their doors, between the cages.
struct FacilityPlace
{
    const char* facility;
    Vector3 sign;
    Vector3 trigger;
};
constexpr float HouseSignZ = 18.6f;
constexpr FacilityPlace FacilitySigns[] = {
    { "Praxis", { -6.0f, 0.0f, 10.5f }, { -6.0f, 0.0f, 12.0f } },
    { "Stable", { 30.5f, 0.0f, -8.0f }, { 30.5f, 0.0f, -6.5f } },
    { "TherapyHouse", { -16.0f, 0.0f, -4.0f }, { -16.0f, 0.0f, -2.5f } },
    { "DogHouse", { 18.0f, 0.0f, HouseSignZ }, { 18.0f, 0.0f, HouseSignZ - 1.5f } },
    { "CatHouse", { 8.0f, 0.0f, HouseSignZ }, { 8.0f, 0.0f, HouseSignZ - 1.5f } },
    { "SmallAnimalHouse", { -2.0f, 0.0f, HouseSignZ }, { -2.0f, 0.0f, HouseSignZ - 1.5f } },
};

} // namespace YardLayout
