/*
 * Builds the cast text for the animal houses and their cages. AnimalHousesCast goes through the
 * houses, and LayOutCage sets up each cage and adds the objects it names to the cast. Cages and
 * objects are linked only by name, so both sides must use the same strings.
 */
#include "tools/Levels/AnimalHouses.h"

#include "Game/Characters/Population/AnimalCage.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/World/Path.h"
#include "Game/World/PositionElement.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Levels/YardLayout.h"

#include <memory>
#include <vector>

namespace {

// The level objects of the cast, created by class name when it loads.
struct LevelObjects
{
    // Held by pointer so that objects already handed out stay in place while the vectors grow.
    std::vector<std::unique_ptr<PositionElement>> positions;
    std::vector<std::unique_ptr<Path>> paths;
};

// The returned pointer is owned by objects and lasts only as long as it does.
PositionElement* PositionAt(LevelObjects& objects, const Vector3& at)
{
    auto position = std::make_unique<PositionElement>();
    Matrix4 placed = Matrix4::Identity;
    placed.SetTranslation(at.x, at.y, at.z);
    position->SetTransform(placed);
    objects.positions.push_back(std::move(position));
    return objects.positions.back().get();
}

// A walk of four points around the cage's spot.
Path* WalkAround(LevelObjects& objects, const Vector3& at)
{
    auto path = std::make_unique<Path>();
    path->Clear();
    for (const Vector3& corner : { Vector3(-0.6f, 0.0f, -0.6f), Vector3(0.6f, 0.0f, -0.6f), Vector3(0.6f, 0.0f, 0.6f),
             Vector3(-0.6f, 0.0f, 0.6f) })
        path->AddPoint(at + corner);
    // The curve is built after the last corner, so that it covers all four.
    path->BuildCurve();
    objects.paths.push_back(std::move(path));
    return objects.paths.back().get();
}

// Cage number 1 of a house gets the house's name plus "Cage1Idle", "Cage1Eat", "Cage1Drink" and
// "Cage1Path".
void LayOutCage(
    AnimalCage& cage, int house, int number, const std::string& prefix, LevelObjects& objects, Kit::SettingsText& cast)
{
    const Vector3 at = YardLayout::CagePosition(house, number);
    const std::string idle = prefix + "Idle";
    const std::string eat = prefix + "Eat";
    const std::string drink = prefix + "Drink";
    const std::string walk = prefix + "Path";
    // Numbers count from 0 but levels from 1: cage 0 needs level 1 and cage 1 needs level 2. Its
    // path takes the same level.
    cage.SetRequiredLevel(number + 1);
    cage.SetTriggerName(YardLayout::CageTriggerName(house, number).c_str());
    cage.SetPositionNames(idle.c_str(), eat.c_str(), drink.c_str());
    cage.AddPath(walk.c_str(), number + 1);
    cast.Add(idle.c_str(), *PositionAt(objects, at + Vector3(0.0f, 0.5f, 0.0f)), true);
    cast.Add(eat.c_str(), *PositionAt(objects, at + Vector3(-0.5f, 0.0f, 0.8f)), true);
    cast.Add(drink.c_str(), *PositionAt(objects, at + Vector3(0.5f, 0.0f, 0.8f)), true);
    cast.Add(walk.c_str(), *WalkAround(objects, at), true);
}

} // namespace

std::string AnimalHousesCast()
{
    Kit::SettingsText cast;
    // Declared outside the loops so that every position and path is still alive when the text is
    // taken.
    LevelObjects objects;
    for (int index = 0; index < AnimalHouse::Count; ++index) {
        AnimalHouse house(index);
        const std::string name = AnimalManager::GetHouseName(index);
        for (int number = 0; number < YardLayout::CagesPerHouse; ++number) {
            const std::string prefix = name + "Cage" + std::to_string(number);
            LayOutCage(*house.AddCage(), index, number, prefix, objects, cast);
        }
        // The house is added after its cages are set up, and so follows their positions and paths
        // in the cast.
        cast.Add(name.c_str(), house);
    }
    return cast.Text();
}
