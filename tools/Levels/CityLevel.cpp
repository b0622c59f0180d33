/*
 * Writes the sample town's level folder, one text for each file the functions here build. Houses,
 * roofs, triggers and shopkeepers all take their places from the shared SampleShops table, so a
 * shop moved there moves as a whole. Most functions only build and return text, but People also
 * changes the shared NPCManager.
 */
#include "tools/Levels/CityLevel.h"

#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Places/CityParameters.h"
#include "Game/World/PositionElement.h"
#include "tools/Kit/LevelText.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SampleTown.h"
#include "tools/Kit/SettingsText.h"

#include <cmath>
#include <string>
#include <tuple>

namespace {

constexpr float SectorSize = 64.0f;
// Larger than DoorScale, because both triggers share one centre: someone walking up meets the
// roof's trigger before the door's.
constexpr float RoofTriggerScale = 3.0f;
constexpr float DoorScale = 2.0f;
constexpr float DeskScale = 1.5f;
constexpr float DeskSpacing = 4.0f;
constexpr float GateScale = 4.0f;
constexpr float HalfTurn = 3.14159265f;
// The pedestrians stroll the street's middle, from end to end.
constexpr float StrollEndX = 44.0f;

// The door's point on the ground; the triggers are placed from it.
Vector3 Door(const Kit::SampleShop& shop)
{
    return Vector3(shop.x, 0.0f, Kit::SampleDoorZ(shop));
}

std::string Sectors()
{
    Kit::LevelText sectors;
    // The two centres lie at x -32 and 32, one SectorSize apart, so the sectors' middle line is x
    // = 0.
    sectors.Add("TerrainSector", "Ground_West", "Ground", Vector3(-SectorSize * 0.5f, 0.0f, Kit::SampleStreetZ));
    sectors.Add("TerrainSector", "Ground_East", "Ground", Vector3(SectorSize * 0.5f, 0.0f, Kit::SampleStreetZ));
    return sectors.Text();
}

std::string Level()
{
    Kit::LevelText level;
    for (const Kit::SampleShop& shop : Kit::SampleShops) {
        const Vector3 at(shop.x, 0.0f, Kit::SampleHouseZ(shop));
        // Houses on the south side are turned by half a turn, in radians; the roof takes the same
        // place and turn so that it stays on its house.
        const float turn = shop.south ? HalfTurn : 0.0f;
        level.Add("TerrainElement", shop.house, "House", at, turn);
        level.Add("TerrainElement", shop.roof, "doghouse_roof", at, turn);
    }
    level.Add("TerrainElement", "TreeA01", "TreeA", Vector3(-48.0f, 0.0f, Kit::SampleStreetZ - 12.0f));
    return level.Text();
}

// Before each door its roof trigger and, inside it, the door's own; the
// academy's two more desks stand beside its door; the ways to the yard at
// both ends of the street.
std::string Triggers()
{
    Kit::LevelText triggers;
    // Uses one scale for all three axes, which keeps the trigger a sphere.
    const auto sphere = [&triggers](const char* name, const Vector3& at, float scale) {
        triggers.Add("TerrainTrigger", name, "Trigger_Sphere", at, 0.0f, Vector3(scale, scale, scale));
    };
    for (const Kit::SampleShop& shop : Kit::SampleShops) {
        sphere(shop.roofTrigger, Door(shop), RoofTriggerScale);
        sphere(shop.door, Door(shop), DoorScale);
    }
    const Kit::SampleShop& academy = Kit::SampleShops[Kit::SampleAcademy];
    float side = -DeskSpacing;
    for (const char* desk : Kit::SampleAcademyDesks) {
        sphere(desk, Door(academy) + Vector3(side, 0.0f, 0.0f), DeskScale);
        // Flips the side after each desk: the first stands at -4 from the door, the second at 4. A
        // third would land on the first, so a longer desk list needs another spacing rule.
        side = -side;
    }
    sphere("TriggerGotoYard1", Vector3(Kit::SampleGateX, 0.0f, Kit::SampleStreetZ), GateScale);
    sphere("TriggerGotoYard2", Vector3(Kit::SampleWestGateX, 0.0f, Kit::SampleStreetZ), GateScale);
    return triggers.Text();
}

// Each shopkeeper stands inside its house, facing the door.
std::string Positions()
{
    Kit::SettingsText positions;
    for (const Kit::SampleShop& shop : Kit::SampleShops) {
        PositionElement position;
        // The opposite choice to the house's turn in Level: a south house is turned by half a turn
        // and its keeper by none. Change both together.
        Matrix4 placed = Matrix4::RotationY(shop.south ? 0.0f : HalfTurn);
        // The translation is set after the rotation matrix is made, since assigning the rotation
        // later would replace it.
        placed.SetTranslation(shop.x, 0.0f, Kit::SampleHouseZ(shop));
        position.SetTransform(placed);
        positions.Add(shop.keeperPosition, position, true);
    }
    return positions.Text();
}

// Pedestrians only: the town has no chairs and no points of interest.
std::string People()
{
    // These settings are made on the shared manager itself and stay there after the text is taken,
    // so later code in the same program sees them.
    NPCManager& manager = *NPCManager::Instance();
    manager.enableCustomers = false;
    manager.enablePedestrians = true;
    manager.maximumPedestrians = 2;
    manager.numberOfChairs = 0;
    manager.numberOfPointsOfInterest = 0;
    Kit::SettingsText text;
    text.Add("Constants", manager);
    return text.Text();
}

std::string Strolls()
{
    const Vector3 west(-StrollEndX, 0.0f, Kit::SampleStreetZ);
    const Vector3 east(StrollEndX, 0.0f, Kit::SampleStreetZ);
    Kit::SettingsText text;
    // The same stretch is laid twice, once in each direction, under separate names.
    for (const auto& [from, to, name] : { std::tuple { west, east, "FreeRoamingCity_East" },
             std::tuple { east, west, "FreeRoamingCity_West" } }) {
        NPCPath path;
        // Both ends carry the same name in both paths.
        path.SetStartName("FreeRoamingCity");
        path.SetEndName("FreeRoamingCity");
        path.Clear();
        path.AddPoint(from);
        // The midpoint of -44 and 44 is x = 0, so each stroll has three evenly spaced points.
        path.AddPoint((from + to) * 0.5f);
        path.AddPoint(to);
        text.Add(name, path, true);
    }
    return text.Text();
}

std::string General()
{
    // Nothing is set here, so the file holds the values CityParameters starts with.
    CityParameters parameters;
    Kit::SettingsText general;
    general.Add("CityParameters", parameters);
    return general.Text();
}

} // namespace

bool WriteCityLevel(const std::filesystem::path& data)
{
    Kit::OutputFolder city(data / "common/levels/city");
    city.Write("sector.txt", Sectors());
    city.Write("level.txt", Level());
    city.Write("trigger.txt", Triggers());
    // The town lists no blockers, but the file is still written, with no text.
    city.Write("blocker.txt", "");
    city.Write("positions.txt", Positions());
    city.Write("NPCs.txt", People());
    city.Write("NPCPaths.txt", Strolls());
    city.Write("general.txt", General());
    // The single writes are not checked one by one; the folder's own tally gives the result for
    // all of them.
    return city.AllWritten();
}
