#include "tools/Levels/YardBlockers.h"

#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/World/TerrainArea.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Levels/YardLayout.h"

#include <vector>

namespace {

using namespace YardLayout;

struct Box
{
    float west;
    float south;
    float east;
    float north;
};

Box Around(const Vector3& at, float halfX, float halfZ)
{
    return { at.x - halfX, at.z - halfZ, at.x + halfX, at.z + halfZ };
}

std::vector<Box> Blocked()
{
    std::vector<Box> boxes;
    boxes.push_back({ -8.5f, -4.5f, 4.5f, 8.5f }); // the practice
    for (const Vector3& bed : GardenBeds)
        boxes.push_back(Around(bed, 1.5f, 1.2f));
    for (int house = 0; house < AnimalHouse::Count; ++house)
        boxes.push_back(Around(Vector3(AnimalHouses[house].x, 0.0f, CageZ), 3.2f, 1.5f));
    boxes.push_back(Around(FoodStore + Vector3(0.0f, 0.0f, -3.0f), 1.5f, 4.3f));
    // The trees of the level, a horse's length around each trunk.
    for (const Vector3& tree : { Vector3(-12.0f, 0.0f, 15.0f), Vector3(36.0f, 0.0f, 24.0f),
             Vector3(-36.0f, 0.0f, -6.0f), Vector3(-6.0f, 0.0f, -16.0f), Vector3(-34.0f, 0.0f, -30.0f),
             Vector3(4.0f, 0.0f, -30.0f), Vector3(8.0f, 0.0f, 36.0f) })
        boxes.push_back(Around(tree, 1.5f, 1.5f));
    boxes.push_back(Around(Vector3(-6.0f, 0.0f, -8.0f), 1.5f, 1.0f)); // the practice's sign
    boxes.push_back(Around(Vector3(-30.0f, 0.0f, 22.0f), 7.0f, 7.0f)); // the first house
    return boxes;
}

// The walls face out of the box, so they keep the horse outside. The
// points are set as they stand: the yard is flat at height 0, and there is
// no ground here to snap them to.
void Enclose(TerrainArea& area, const Box& box)
{
    area.InsertPointAfter(2);
    *area.GetPoint(0) = Vector3(box.west, 0.0f, box.south);
    *area.GetPoint(1) = Vector3(box.east, 0.0f, box.south);
    *area.GetPoint(2) = Vector3(box.east, 0.0f, box.north);
    *area.GetPoint(3) = Vector3(box.west, 0.0f, box.north);
}

} // namespace

std::string YardBlockers()
{
    Kit::SettingsText cast;
    int number = 1;
    for (const Box& box : Blocked()) {
        TerrainArea area;
        Enclose(area, box);
        cast.Add(("HorseBlocker" + std::to_string(number++)).c_str(), area, true);
    }
    return cast.Text();
}
