/*
 * Writes the stable's stalls three times over: as level elements, as triggers and as the settings
 * of a cast. The three public functions can run in any order and pass nothing to each other. They
 * agree only because each builds its names with Numbered and its positions from BoxAt, so a
 * changed prefix must be changed both where the element or trigger is added and in StablesCast.
 */
#include "tools/Levels/Stables.h"

#include "Game/Horses/Stall.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Levels/YardLayout.h"

namespace {

using namespace YardLayout;

// The boxes stand in a row inside the stable, doors to the yard (+z).
constexpr float TriggerRadius = 1.2f;

// The prefixes end in a zero, so stall 2 gives "StallBox02"; the number keeps two digits only for
// stalls 0 to 9.
std::string Numbered(const char* prefix, int stall)
{
    return prefix + std::to_string(stall);
}

// Stall 0 lies at x 15.2 and stall 3 at 15.2 + 3 * 3.2 = 24.8.
Vector3 BoxAt(int stall)
{
    return Vector3(FirstBoxX + BoxSpacing * float(stall), 0.0f, BoxZ);
}

} // namespace

void AddStallElements(Kit::LevelText& level)
{
    for (int stall = 0; stall < Stall::StallCount; ++stall) {
        const Vector3 box = BoxAt(stall);
        level.Add("TerrainElement", Numbered("StallBox0", stall), "StallBox", box);
        level.Add("TerrainElement", Numbered("StallBoxEmpty0", stall), "StallBoxEmpty", box);
        // Each trough and its food have an archetype of their own name.
        const Vector3 trough = box + Vector3(1.0f, 0.0f, -1.2f);
        level.Add("TerrainElement", Numbered("Trough0", stall), Numbered("Trough0", stall).c_str(), trough);
        level.Add("TerrainElement", Numbered("Trough_Food_0", stall), Numbered("Trough_Food_0", stall).c_str(), trough);
    }
    // The bucket waits by the food store.
    level.Add("TerrainElement", "Bucket", "Bucket", FoodStore + Vector3(1.5f, 0.0f, 2.0f));
}

void AddStallTriggers(Kit::LevelText& triggers)
{
    const Vector3 scale(TriggerRadius, TriggerRadius, TriggerRadius);
    for (int stall = 0; stall < Stall::StallCount; ++stall) {
        const Vector3 box = BoxAt(stall);
        triggers.Add("TerrainTrigger", Numbered("TriggerStallDoor0", stall), "Trigger_Sphere",
            box + Vector3(0.0f, 0.0f, 2.5f), 0.0f, scale);
        triggers.Add("TerrainTrigger", Numbered("TriggerStallHorse0", stall), "Trigger_Sphere",
            box + Vector3(0.0f, 0.0f, 4.5f), 0.0f, scale);
    }
}

std::string StablesCast()
{
    Kit::SettingsText cast;
    for (int id = 0; id < Stall::StallCount; ++id) {
        const Vector3 box = BoxAt(id);
        Stall::Settings settings;
        settings.foodTroughPosition = box + Vector3(1.0f, 0.0f, -0.4f);
        settings.foodTroughOrientation = Pi;
        // The way points lead straight out of the box, at z -10.4, -8.9 and -6.9; the last lies
        // between the door trigger at -7.9 and the horse trigger at -5.9.
        settings.wayPoints[0] = box;
        settings.wayPoints[1] = box + Vector3(0.0f, 0.0f, 1.5f);
        settings.wayPoints[2] = box + Vector3(0.0f, 0.0f, 3.5f);
        settings.horseOrientation = 0.0f;
        settings.doorTrigger = Numbered("TriggerStallDoor0", id).c_str();
        settings.horseTrigger = Numbered("TriggerStallHorse0", id).c_str();
        settings.terrainElement = Numbered("StallBox0", id).c_str();
        settings.terrainElementEmpty = Numbered("StallBoxEmpty0", id).c_str();
        settings.stallId = id;
        Stall stall;
        stall.SetSettings(settings);
        cast.Add(("Stall " + std::to_string(id)).c_str(), stall);
    }
    return cast.Text();
}
