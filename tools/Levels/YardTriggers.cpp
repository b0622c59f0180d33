/*
 * Gathers the yard's trigger spheres into one level text. YardTriggerVolumes goes from the table
 * of single spots to the places that come in numbers, the signs, chairs and cages, and leaves the
 * stalls to AddStallTriggers; all of them add to the same LevelText. Apart from the practice's
 * inside, the table's positions build on shared layout constants, so they follow when the layout
 * moves.
 */
#include "tools/Levels/YardTriggers.h"

#include "Game/Characters/Population/AnimalHouse.h"
#include "tools/Kit/LevelText.h"
#include "tools/Levels/Stables.h"
#include "tools/Levels/YardLayout.h"

#include <string>

namespace {

using namespace YardLayout;

struct Spot
{
    const char* name;
    Vector3 position;
    float radius;
};

const Spot Spots[] = {
    { "TriggerStable1", Vector3(Stable.x, 0.0f, BoxZ + 1.5f), 6.0f },
    // The practice's inside, where its camera and roof change.
    { "TriggerPraxis1", Vector3(-2.0f, 0.0f, 2.0f), 6.0f },
    { "TriggerPaddock", PaddockOutside, 2.5f },
    { "TriggerFoodStore|TriggerFoodStoreHay", FoodStore, 1.2f },
    { "TriggerFoodStore|TriggerFoodStoreOats", FoodStore + Vector3(0.0f, 0.0f, -3.0f), 1.2f },
    { "TriggerFoodStore|TriggerFoodStorePellets", FoodStore + Vector3(0.0f, 0.0f, -6.0f), 1.2f },
    { "TriggerSaddleRack", SaddleRack, 1.2f },
    { "TriggerBed", Bed + Vector3(1.7f, 0.0f, 0.0f), 1.0f },
    { "TriggerInventoryStats", InventoryShelf, 0.8f },
    { "TriggerMiniGameGarden1", GardenBeds[0] + Vector3(1.8f, 0.0f, 0.0f), 1.0f },
    { "TriggerMiniGameGarden2", GardenBeds[1] + Vector3(1.8f, 0.0f, 0.0f), 1.0f },
    // Where each riding gate shuts behind the avatar coming back into the
    // yard. The gates themselves, the ways through them and the wardrobe
    // offer nothing yet: the states they lead to are not in the sample,
    // and an unknown state ends the game.
    { "TriggerGateFieldsClose", FieldsGate + Vector3(-7.5f, 0.0f, 0.0f), 1.5f },
    { "TriggerGateWoodsClose", WoodsGate + Vector3(7.5f, 0.0f, 0.0f), 1.5f },
    { "TriggerGateBeachClose", BeachGate + Vector3(0.0f, 0.0f, -7.5f), 1.5f },
    { "TriggerGotoCity1", TownGate, 2.0f },
    { "TriggerCleaningModeStable", StableCleaningSpot, 1.0f },
    { "TriggerCleaningModeBirdHouse", HouseCleaningSpot(AnimalHouse::BirdHouse), 1.0f },
    { "TriggerCleaningModeCatHouse", HouseCleaningSpot(AnimalHouse::CatHouse), 1.0f },
    { "TriggerCleaningModeDogHouse", HouseCleaningSpot(AnimalHouse::DogHouse), 1.0f },
    { "TriggerCleaningModeSmallAnimalHouse", HouseCleaningSpot(AnimalHouse::SmallAnimalHouse), 1.0f },
    // The therapy room's doors on its eastern and northern sides.
    { "TriggerTherapyTreatment1", HorsePatient + Vector3(6.2f, 0.0f, 0.0f), 1.2f },
    { "TriggerTherapyTreatment2", HorsePatient + Vector3(0.0f, 0.0f, 5.2f), 1.2f },
};

constexpr float SignTriggerRadius = 0.9f;
constexpr float ChairTriggerRadius = 0.4f;
constexpr float CageTriggerRadius = 0.6f;

void AddSphere(Kit::LevelText& triggers, const std::string& name, const Vector3& at, float radius)
{
    // The radius goes in as the scale of all three axes; unequal values would stretch the sphere.
    triggers.Add("TerrainTrigger", name, "Trigger_Sphere", at, 0.0f, Vector3(radius, radius, radius));
}

} // namespace

std::string YardTriggerVolumes()
{
    Kit::LevelText triggers;
    for (const Spot& spot : Spots)
        AddSphere(triggers, spot.name, spot.position, spot.radius);
    // YardSigns reads the same table and turns each board by whether the trigger's z is below the
    // sign's, so moving a trigger across its sign turns the board as well.
    for (const FacilityPlace& place : FacilitySigns)
        AddSphere(triggers, std::string("FacilityTrigger") + place.facility, place.trigger, SignTriggerRadius);
    // YardNPCs names its chair slots with the same ChairTriggerName. The customers' way to a chair
    // passes 1.3 in front of the seat, inside this sphere, which reaches from 0.8 to 1.6.
    for (int chair = 0; chair < ChairCount; ++chair)
        AddSphere(
            triggers, ChairTriggerName(chair), ChairPosition(chair) + Vector3(0.0f, 0.0f, 1.2f), ChairTriggerRadius);
    // Cages have their spheres on the -z side, opposite to the chairs, reaching from 0.7 to 1.9
    // before the cage's position.
    for (int house = 0; house < AnimalHouse::Count; ++house)
        for (int cage = 0; cage < CagesPerHouse; ++cage)
            AddSphere(triggers, CageTriggerName(house, cage), CagePosition(house, cage) + Vector3(0.0f, 0.0f, -1.3f),
                CageTriggerRadius);
    AddStallTriggers(triggers);
    return triggers.Text();
}
