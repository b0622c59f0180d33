#include "tools/Levels/YardLevel.h"

#include "Game/Characters/Population/AnimalHouse.h"
#include "tools/Kit/LevelText.h"
#include "tools/Levels/Stables.h"
#include "tools/Levels/YardDressing.h"
#include "tools/Levels/YardLayout.h"

#include <string>

namespace {

using namespace YardLayout;

struct Placed
{
    const char* name;
    const char* archetype;
    Vector3 position;
    float turnY;
};

// The practice stands at the yard's centre; its treatment table and the
// therapy room are part of its model, and the therapy room's roofs stand
// over the horse patient's place.
constexpr Placed Buildings[] = {
    { "Praxis", "Praxis", { 0.0f, 0.0f, 0.0f }, 0.0f },
    { "praxis_roof", "praxis_roof", { -2.0f, 0.0f, 2.0f }, 0.0f },
    { "therapy_roof", "therapy_roof", HorsePatient, 0.0f },
    { "Therapy_interiorRoof", "Therapy_interiorRoof", HorsePatient, 0.0f },
    { "Stable", "Stable", Stable, 0.0f },
    { "stable_roof", "stable_roof", Stable, 0.0f },
    { "BirdHouse", "BirdHouse", AnimalHouses[AnimalHouse::BirdHouse], Pi },
    { "CatHouse", "CatHouse", AnimalHouses[AnimalHouse::CatHouse], Pi },
    { "cathouse_roof", "cathouse_roof", AnimalHouses[AnimalHouse::CatHouse], 0.0f },
    { "DogHouse", "DogHouse", AnimalHouses[AnimalHouse::DogHouse], Pi },
    { "doghouse_roof", "doghouse_roof", AnimalHouses[AnimalHouse::DogHouse], 0.0f },
    { "SmallAnimalHouse", "SmallAnimalHouse", AnimalHouses[AnimalHouse::SmallAnimalHouse], Pi },
    { "smallanimalhouse_roof", "smallanimalhouse_roof", AnimalHouses[AnimalHouse::SmallAnimalHouse], 0.0f },
    { "House01", "House", { -30.0f, 0.0f, 22.0f }, 0.25f * Pi },
    { "House02", "House", { 34.0f, 0.0f, 6.0f }, -0.5f * Pi },
    { "TreeA01", "TreeA", { -12.0f, 0.0f, 15.0f }, 0.0f },
    { "TreeA02", "TreeA", { 36.0f, 0.0f, 24.0f }, 1.0f },
    { "TreeA03", "TreeA", { -36.0f, 0.0f, -6.0f }, 2.0f },
    { "TreeA04", "TreeA", { -6.0f, 0.0f, -16.0f }, 0.5f },
    { "TreeB01", "TreeB", { -34.0f, 0.0f, -30.0f }, 0.0f },
    { "TreeB02", "TreeB", { 4.0f, 0.0f, -30.0f }, 2.0f },
    { "TreeB03", "TreeB", { 8.0f, 0.0f, 36.0f }, 1.5f },
    // The three gates' doors, each swinging open on its animation.
    { "DoorFields", "DoorFields", FieldsGate, 0.5f * Pi },
    { "DoorWoods", "DoorWoods", WoodsGate, 0.5f * Pi },
    { "DoorBeach", "DoorBeach", BeachGate, 0.0f },
    // The garden's beds, shown as the flowers grow.
    { "garden_flowers_a", "garden_flowers_a", GardenBeds[0], 0.0f },
    { "garden_flowers_b", "garden_flowers_b", GardenBeds[1], 0.0f },
    { "SaddleCarry", "SaddleCarry", SaddleRack, 0.0f },
    { "Bed", "Bed", Bed, 0.0f },
    { "Wardrobe", "Wardrobe", Wardrobe, 0.5f * Pi },
};

// The paddock's fences, each 8 m long: two on the northern side with the
// gate between them, three on the southern, two on each end.
void AddPaddockFences(Kit::LevelText& level)
{
    int number = 1;
    const auto fence = [&level, &number](float x, float z, float turnY) {
        level.Add("TerrainElement", "PaddockFence" + std::string(number < 10 ? "0" : "") + std::to_string(number),
            "PaddockFence", Vector3(x, 0.0f, z), turnY);
        ++number;
    };
    for (const float x : { PaddockWest + 4.0f, PaddockEast - 4.0f })
        fence(x, PaddockNorth, 0.0f);
    for (const float x : { PaddockWest + 4.0f, 0.5f * (PaddockWest + PaddockEast), PaddockEast - 4.0f })
        fence(x, PaddockSouth, 0.0f);
    for (const float x : { PaddockWest, PaddockEast })
        for (const float z : { PaddockNorth - 4.0f, PaddockSouth + 4.0f })
            fence(x, z, 0.5f * Pi);
}

// Each cage has a bowl in front of it; the sample has one bowl model per
// house (two for the small animals), shared by the cages.
void AddBowls(Kit::LevelText& level)
{
    struct Bowls
    {
        int house;
        const char* prefix;
    };
    constexpr Bowls bowls[]
        = { { AnimalHouse::BirdHouse, "BirdBowl_Food_" }, { AnimalHouse::CatHouse, "CatBowl_Food_" },
              { AnimalHouse::DogHouse, "DogBowl_Food_" }, { AnimalHouse::SmallAnimalHouse, "SmallBowlFood_" } };
    for (const Bowls& house : bowls) {
        for (int cage = 0; cage < CagesPerHouse; ++cage) {
            const std::string name = house.prefix + std::string("0") + std::to_string(cage);
            const bool ownModel = house.house == AnimalHouse::SmallAnimalHouse;
            const std::string model = ownModel ? name : house.prefix + std::string("00");
            level.Add(
                "TerrainElement", name, model.c_str(), CagePosition(house.house, cage) + Vector3(0.0f, 0.0f, -0.6f));
        }
    }
}

// The haylofts over the stable and the houses: their roofs' shapes, lower,
// hidden while the avatar sweeps beneath.
void AddHaylofts(Kit::LevelText& level)
{
    struct Hayloft
    {
        const char* name;
        const char* roof;
        Vector3 at;
    };
    const Hayloft haylofts[] = {
        { "Hayloft", "stable_roof", Stable },
        { "Hayloft01", "cathouse_roof", AnimalHouses[AnimalHouse::CatHouse] },
        { "Hayloft02", "smallanimalhouse_roof", AnimalHouses[AnimalHouse::SmallAnimalHouse] },
        { "Hayloft03", "doghouse_roof", AnimalHouses[AnimalHouse::BirdHouse] },
        { "Hayloft04", "doghouse_roof", AnimalHouses[AnimalHouse::DogHouse] },
    };
    for (const Hayloft& hayloft : haylofts)
        level.Add("TerrainElement", hayloft.name, hayloft.roof, hayloft.at + Vector3(0.0f, -0.6f, 0.0f), 0.0f,
            Vector3(0.9f, 0.9f, 0.9f));
}

} // namespace

std::string YardLevel()
{
    Kit::LevelText level;
    for (const Placed& building : Buildings)
        level.Add("TerrainElement", building.name, building.archetype, building.position, building.turnY);
    AddPaddockFences(level);
    AddBowls(level);
    AddHaylofts(level);
    AddChimneyAndSign(level);
    AddStallElements(level);
    return level.Text();
}
