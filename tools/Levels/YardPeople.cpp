#include "tools/Levels/YardPeople.h"

#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Levels/YardLayout.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using namespace YardLayout;

// The customers come from the town: they fade in where the town road meets
// the yard, short of the houses, so that the first of the day sits down
// within its first real minutes, and walk on to the hub before the
// practice.
constexpr Vector3 TownEnd(20.0f, 0.0f, 15.0f);
constexpr Vector3 RoadBend(12.0f, 0.0f, 14.0f);
// Spots in the open yard a customer without a chair strolls to, each in
// sight of the hub. A customer takes the first free one, so the farthest
// come first: the day's first customer may reach the hub before the
// reception opens at 8:45, and a stroll that brings them back after it
// keeps them from going home unseen.
const Vector3 PointsOfInterest[] = {
    { -14.0f, 0.0f, 19.0f },
    { 24.0f, 0.0f, 4.0f },
    { -8.0f, 0.0f, 14.0f },
    { 13.0f, 0.0f, 17.0f },
    { -4.0f, 0.0f, 17.0f },
};

struct Way
{
    std::string start;
    std::string end;
    std::vector<Vector3> points;
};

// Each way once in each direction.
void AddBothWays(std::vector<Way>& ways, const std::string& a, const std::string& b, std::vector<Vector3> points)
{
    ways.push_back({ a, b, points });
    ways.push_back({ b, a, std::vector<Vector3>(points.rbegin(), points.rend()) });
}

} // namespace

std::string YardNPCs()
{
    NPCManager& manager = *NPCManager::Instance();
    manager.enableCustomers = true;
    manager.enablePedestrians = true;
    // A small practice's day: three customers, no more by chance.
    manager.defaultCustomersPerDay = 3;
    manager.extraCustomersRandomMaximum = 0;
    manager.numberOfChairs = ChairCount;
    for (int chair = 0; chair < ChairCount; ++chair) {
        NPCManager::ChairSlot& slot = manager.chairs[size_t(chair)];
        slot.position = ChairPosition(chair);
        slot.orientationAngle = 0.0f;
        slot.triggerName = ChairTriggerName(chair).c_str();
    }
    manager.numberOfPointsOfInterest = NPCManager::MaxPoints;
    Kit::SettingsText text;
    text.Add("Constants", manager);
    return text.Text();
}

std::string YardNPCPaths()
{
    const Vector3 hub = NPCManager::Instance()->hubPosition;
    std::vector<Way> ways;
    AddBothWays(ways, "City", "PraxisHub", { TownEnd, RoadBend, hub });
    // Into the practice by its open front, then straight back to the chair.
    for (int chair = 0; chair < ChairCount; ++chair) {
        const Vector3 seat = ChairPosition(chair);
        AddBothWays(ways, "PraxisHub", "Chair" + std::to_string(chair),
            { hub, PracticeDoor, Vector3(seat.x, 0.0f, seat.z + 1.3f), seat });
    }
    for (int point = 0; point < NPCManager::MaxPoints; ++point)
        AddBothWays(ways, "PraxisHub", "PointOfInterest" + std::to_string(point),
            { hub, (hub + PointsOfInterest[point]) * 0.5f, PointsOfInterest[point] });
    Kit::SettingsText text;
    for (const Way& way : ways) {
        NPCPath path;
        path.SetStartName(way.start.c_str());
        path.SetEndName(way.end.c_str());
        path.Clear();
        for (const Vector3& point : way.points)
            path.AddPoint(point);
        text.Add((way.start + "_" + way.end).c_str(), path, true);
    }
    return text.Text();
}
