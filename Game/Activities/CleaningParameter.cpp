/*
 * Checks, reads and writes the sweeping values. One Serialize serves both directions, and only the
 * list of trigger cameras splits into a reading and a writing half. The location count ties the
 * two together, since it fixes how many entries follow it.
 */
#include "Game/Activities/CleaningParameter.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"

#include <algorithm>

CleaningParameter::CleaningParameter() = default;

CleaningParameter::~CleaningParameter() = default;

int CleaningParameter::GetRequiredPlaybacks() const
{
    // A stored 0 or negative number is answered as 1, while the field itself keeps what was read.
    return std::max(requiredPlaybacks, 1);
}

void CleaningParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Cleaning", name);
    serializer.BeginGroup("General", "");
    serializer.SerializeInt("Required Animation Playbacks", requiredPlaybacks);
    serializer.SerializeInt("Camera Interpolation Time", cameraTime);
    serializer.EndGroup();
    SerializeLocations(serializer);
    serializer.BeginGroup("General Parameters", "");
    serializer.SerializeFloat("Blending Time", blendingTime);
    serializer.EndGroup();
    serializer.BeginGroup("Cursor Gesture", "");
    serializer.SerializeFloat("Perfect Moving Speed", perfectSpeed);
    serializer.SerializeFloat("Left Moving Speed Spread", leftSpread);
    serializer.SerializeFloat("Right Moving Speed Spread", rightSpread);
    serializer.EndGroup();
    serializer.EndGroup();
}

void CleaningParameter::SerializeLocations(Serializer& serializer)
{
    serializer.BeginGroup("Walk Positions", "");
    // Has to come before the entries, because both loops run by this count.
    serializer.SerializeInt("Location Count", locationCount);
    if (serializer.IsReading())
        ReadLocations(serializer);
    else
        WriteLocations(serializer);
    serializer.EndGroup();
}

void CleaningParameter::ReadLocations(Serializer& serializer)
{
    if (locationCount < 0 || locationCount > MaxLocations) {
        // A count of 300 becomes 256 and one of -4 becomes 0.
        const int kept = std::clamp(locationCount, 0, MaxLocations);
        Debug::Print("CleaningParameter %s: Location Count %d is outside 0..%d, using %d\n",
            GetName() != nullptr ? GetName() : "", locationCount, MaxLocations, kept);
        locationCount = kept;
    }
    walkCameras.clear();
    for (int i = 0; i < locationCount; ++i) {
        String trigger;
        serializer.SerializeString("Trigger Name", trigger);
        FollowController controller;
        serializer.SerializeObject("Follow Controller", controller);
        // A name given twice keeps its first camera.
        walkCameras.try_emplace(trigger, controller);
    }
}

// Writes exactly locationCount entries, in the map's order by name. If the map holds fewer, as
// after a name given twice, unnamed default controllers fill up the rest so that the count stays
// true; entries beyond the count are left out.
void CleaningParameter::WriteLocations(Serializer& serializer)
{
    auto entry = walkCameras.begin();
    for (int i = 0; i < locationCount; ++i) {
        String trigger;
        FollowController spare;
        FollowController* controller = &spare;
        if (entry != walkCameras.end()) {
            trigger = entry->first;
            controller = &entry->second;
            ++entry;
        }
        serializer.SerializeString("Trigger Name", trigger);
        serializer.SerializeObject("Follow Controller", *controller);
    }
}
