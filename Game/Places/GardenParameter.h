// The garden's tuning, read from the level's "General" cast as
// "GardenParameter": the rubbing rate each mode wants, the way points of
// the walk (which of them are worked, and an orientation each that is
// kept for the editor only), where the camera looks, how many loops a
// worked way point needs, how fast the avatar turns and where the water
// leaves the can.
//
// Contract:
// - Reading empties both way-point lists and rebuilds them with the count
//   just read; the keys count from 1, the lists from 0. A count outside
//   0..MaxWaypoints is logged and brought inside, so a damaged file cannot
//   make reading run for ever.
// - GetRequiredPlaybacks answers at least 1: the progress divides by it.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Vector3.h"

#include <vector>

class GardenParameter : public Object
{
public:
    static constexpr int MaxWaypoints = 256;

    // What rubbing rate (direction changes per second) is best, and how
    // far below and above it the rate may be.
    struct Gesture
    {
        float perfectSpeed = 4.0f;
        float leftSpread = 4.0f;
        float rightSpread = 4.0f;
    };

    GardenParameter();
    ~GardenParameter() override;

    const char* GetClassName() const override { return "GardenParameter"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // The mode's values: 0 seeding, 1 watering.
    const Gesture& GetGesture(int mode) const { return mode == 0 ? seedingGesture : wateringGesture; }
    int GetRequiredPlaybacks(int mode) const;
    // False for an index outside the flags.
    bool IsActivityWaypoint(int index) const;
    // How many of the count's activity flags the last reading found (all
    // of them after writing).
    int GetFlagsGiven() const { return flagsGiven; }

    Gesture seedingGesture;
    Gesture wateringGesture;
    std::vector<float> waypointOrientations; // kept and written back only
    std::vector<bool> activityFlags;
    int waypointCount = 0;
    Vector3 lookTargetOffset;
    int seedingPlaybacks = 5;
    int wateringPlaybacks = 5;
    float blendingTime = 0.1f; // seconds; kept and written back only
    float avatarTurnRate = 5.0f; // radians per second
    // Where the spray starts, in the space of the can's bone "WaterCan_bjMain".
    Vector3 waterCanOffset;

private:
    int flagsGiven = 0;

    void SerializeWaypoints(Serializer& serializer);
    static void SerializeGesture(Serializer& serializer, const char* group, Gesture& gesture);
};
