#include "tools/Levels/CityLevel.h"

#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Places/CityParameters.h"
#include "tools/Kit/LevelText.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SampleTown.h"
#include "tools/Kit/SettingsText.h"

#include <string>
#include <tuple>

namespace {

constexpr float SectorSize = 64.0f;
constexpr float TriggerScale = 3.0f;
constexpr float GateScale = 4.0f;
// The pedestrians walk the street's south side, from end to end.
constexpr float StrollZ = Kit::SampleStreetZ - 3.0f;
constexpr float StrollEndX = 44.0f;

std::string Sectors()
{
    Kit::LevelText sectors;
    sectors.Add("TerrainSector", "Ground_West", "Ground", Vector3(-SectorSize * 0.5f, 0.0f, Kit::SampleStreetZ));
    sectors.Add("TerrainSector", "Ground_East", "Ground", Vector3(SectorSize * 0.5f, 0.0f, Kit::SampleStreetZ));
    return sectors.Text();
}

std::string Level()
{
    Kit::LevelText level;
    const float z = Kit::SampleStreetZ + Kit::SampleHouseSetBack;
    for (const Kit::SampleShop& shop : Kit::SampleShops) {
        level.Add("TerrainElement", shop.house, "House", Vector3(shop.x, 0.0f, z));
        level.Add("TerrainElement", shop.roof, "doghouse_roof", Vector3(shop.x, 0.0f, z));
    }
    level.Add("TerrainElement", "TreeA01", "TreeA", Vector3(-36.0f, 0.0f, Kit::SampleStreetZ - 12.0f));
    return level.Text();
}

std::string Triggers()
{
    Kit::LevelText triggers;
    const Vector3 doorScale(TriggerScale, TriggerScale, TriggerScale);
    for (const Kit::SampleShop& shop : Kit::SampleShops)
        triggers.Add("TerrainTrigger", shop.roofTrigger, "Trigger_Sphere",
            Vector3(shop.x, 0.0f, Kit::SampleStreetZ + Kit::SampleHouseSetBack - 6.0f), 0.0f, doorScale);
    triggers.Add("TerrainTrigger", "TriggerGotoYard1", "Trigger_Sphere",
        Vector3(Kit::SampleGateX, 0.0f, Kit::SampleStreetZ), 0.0f, Vector3(GateScale, GateScale, GateScale));
    return triggers.Text();
}

// Pedestrians only: the town has no chairs and no points of interest.
std::string People()
{
    NPCManager& manager = *NPCManager::Instance();
    manager.enableCustomers = false;
    manager.enablePedestrians = true;
    manager.maximumPedestrians = 3;
    manager.numberOfChairs = 0;
    manager.numberOfPointsOfInterest = 0;
    Kit::SettingsText text;
    text.Add("Constants", manager);
    return text.Text();
}

std::string Strolls()
{
    const Vector3 west(-StrollEndX, 0.0f, StrollZ);
    const Vector3 east(StrollEndX, 0.0f, StrollZ);
    Kit::SettingsText text;
    for (const auto& [from, to, name] : { std::tuple { west, east, "FreeRoamingCity_East" },
             std::tuple { east, west, "FreeRoamingCity_West" } }) {
        NPCPath path;
        path.SetStartName("FreeRoamingCity");
        path.SetEndName("FreeRoamingCity");
        path.Clear();
        path.AddPoint(from);
        path.AddPoint((from + to) * 0.5f);
        path.AddPoint(to);
        text.Add(name, path, true);
    }
    return text.Text();
}

std::string General()
{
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
    city.Write("blocker.txt", "");
    city.Write("positions.txt", "");
    city.Write("NPCs.txt", People());
    city.Write("NPCPaths.txt", Strolls());
    city.Write("general.txt", General());
    return city.AllWritten();
}
