/*
 * Reads and writes the garden's tuning through one set of calls, with the serializer deciding the
 * direction. Serialize opens the outer group, handles the single values and passes the way points
 * and both gestures to helpers. SerializeWaypoints needs the count first, because it sizes both
 * lists from it and then visits one pair of keys per way point. It also leaves the number of flags
 * found, which GardenState::RefusalReason later compares with the count.
 */
#include "Game/Places/GardenParameter.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"

#include <algorithm>

GardenParameter::GardenParameter() = default;

GardenParameter::~GardenParameter() = default;

int GardenParameter::GetRequiredPlaybacks(int mode) const
{
    // A mode other than 0 takes the watering value. A stored 0 or -3 becomes 1.
    return std::max(mode == 0 ? seedingPlaybacks : wateringPlaybacks, 1);
}

bool GardenParameter::IsActivityWaypoint(int index) const
{
    // The lower bound is tested first: -1 converted to size_t would be a huge index.
    return index >= 0 && index < int(activityFlags.size()) && activityFlags[size_t(index)];
}

void GardenParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GardenState", name);
    serializer.BeginGroup("Camera Settings", "");
    serializer.SerializeVector3("LookTarget Offset", lookTargetOffset);
    serializer.EndGroup();
    SerializeWaypoints(serializer);
    serializer.BeginGroup("Activity Seeding", "");
    serializer.SerializeInt("Required Animation Playbacks", seedingPlaybacks);
    serializer.EndGroup();
    serializer.BeginGroup("Activity Watering", "");
    serializer.SerializeInt("Required Animation Playbacks", wateringPlaybacks);
    serializer.SerializeVector3("WaterCan offset", waterCanOffset);
    serializer.EndGroup();
    serializer.BeginGroup("General Parameters", "");
    serializer.SerializeFloat("Blending Time", blendingTime);
    serializer.SerializeFloat("Avatar rotation time", avatarTurnRate);
    serializer.EndGroup();
    SerializeGesture(serializer, "Seeding Cursor Gesture", seedingGesture);
    SerializeGesture(serializer, "Watering Cursor Gesture", wateringGesture);
    serializer.EndGroup();
}

void GardenParameter::SerializeWaypoints(Serializer& serializer)
{
    serializer.BeginGroup("Waypoint Properties", "");
    serializer.SerializeInt("Waypoint Count", waypointCount);
    // The count must be inside its range before it sizes the lists; -1 as size_t would ask for an
    // enormous vector. A count of 300 becomes 256.
    if (waypointCount < 0 || waypointCount > MaxWaypoints) {
        const int kept = std::clamp(waypointCount, 0, MaxWaypoints);
        Debug::Print("GardenParameter: Waypoint Count %d is outside 0..%d, using %d\n", waypointCount, MaxWaypoints,
            kept);
        waypointCount = kept;
    }
    if (serializer.IsReading()) {
        waypointOrientations.assign(size_t(waypointCount), 0.0f);
        activityFlags.assign(size_t(waypointCount), false);
    } else {
        // Writing keeps the values held and fills up with zero and false if the count has grown.
        waypointOrientations.resize(size_t(waypointCount), 0.0f);
        activityFlags.resize(size_t(waypointCount), false);
    }
    flagsGiven = 0;
    for (int i = 0; i < waypointCount; ++i) {
        float orientation = waypointOrientations[size_t(i)];
        serializer.SerializeFloat(String::FromFormat("Waypoint %i Orientation", i + 1).CStr(), orientation);
        waypointOrientations[size_t(i)] = orientation;
        const String flagKey = String::FromFormat("Waypoint %i Activity Waypoint", i + 1);
        // An element of vector<bool> is a proxy, not a bool, so the value passes through a local.
        bool activity = activityFlags[size_t(i)];
        serializer.SerializeBool(flagKey.CStr(), activity);
        if (serializer.IsReading() && !activity) {
            // A key the file lacks keeps the value it had: read once more
            // from true to tell a false flag from a missing one.
            bool again = true;
            serializer.SerializeBool(flagKey.CStr(), again);
            // Still true means the key is missing: the entry stays false and is not counted. Five
            // way points with four flags end with flagsGiven at 4.
            if (again)
                continue;
        }
        activityFlags[size_t(i)] = activity;
        ++flagsGiven;
    }
    serializer.EndGroup();
}

void GardenParameter::SerializeGesture(Serializer& serializer, const char* group, Gesture& gesture)
{
    serializer.BeginGroup(group, "");
    serializer.SerializeFloat("Perfect Moving Speed", gesture.perfectSpeed);
    serializer.SerializeFloat("Left Moving Speed Spread", gesture.leftSpread);
    serializer.SerializeFloat("Right Moving Speed Spread", gesture.rightSpread);
    serializer.EndGroup();
}
