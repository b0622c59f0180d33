#include "tools/Levels/YardPeople.h"

#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "tools/Kit/SettingsText.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// The waiting room's chairs stand in a row in front of the practice, the
// customers facing the yard.
constexpr float ChairSpacing = 1.0f;
const Vector3 FirstChair(2.0f, 0.0f, 6.0f);
const Vector3 TownEnd(30.0f, 0.0f, -40.0f);
const Vector3 TownCorner(30.0f, 0.0f, 0.0f);
// Spots around the yard a customer without a chair strolls to.
const Vector3 PointsOfInterest[] = {
    { -8.0f, 0.0f, 12.0f },
    { 12.0f, 0.0f, 16.0f },
    { 24.0f, 0.0f, 4.0f },
    { -6.0f, 0.0f, 30.0f },
    { 10.0f, 0.0f, 34.0f },
};

Vector3 ChairPosition(int chair)
{
    return FirstChair + Vector3(ChairSpacing * float(chair), 0.0f, 0.0f);
}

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
    manager.numberOfChairs = NPCManager::MaxChairs;
    for (int chair = 0; chair < NPCManager::MaxChairs; ++chair) {
        NPCManager::ChairSlot& slot = manager.chairs[size_t(chair)];
        slot.position = ChairPosition(chair);
        slot.orientationAngle = 0.0f;
        slot.triggerName = String::FromFormat("TriggerChair%d", chair);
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
    AddBothWays(ways, "City", "PraxisHub", { TownEnd, TownCorner, hub });
    for (int chair = 0; chair < NPCManager::MaxChairs; ++chair) {
        const Vector3 seat = ChairPosition(chair);
        AddBothWays(
            ways, "PraxisHub", "Chair" + std::to_string(chair), { hub, Vector3(seat.x, 0.0f, seat.z + 2.0f), seat });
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
