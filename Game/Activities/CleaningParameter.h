// The tuning of sweeping, read from the yard's "Cleaning" cast: how fast the
// player must rub, how many brooming cycles a building needs, how long the
// camera glides, how the idle and brooming loops blend, and per cleaning
// trigger the camera that shows the avatar sweeping.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/Graphics/Cameras/FollowController.h"

#include <map>

class CleaningParameter : public Object
{
public:
    // A damaged file cannot make reading loop for ever.
    static constexpr int MaxLocations = 256;

    CleaningParameter();
    ~CleaningParameter() override;

    const char* GetClassName() const override { return "CleaningParameter"; }
    // "General", "Walk Positions", "General Parameters", "Cursor Gesture".
    void Serialize(Serializer& serializer, const char* name) override;

    // At least 1: the bar divides by it.
    int GetRequiredPlaybacks() const;

    float perfectSpeed = 150.0f; // turns per second
    float leftSpread = 300.0f;
    float rightSpread = 300.0f;
    int requiredPlaybacks = 5;
    int cameraTime = 3; // seconds
    int locationCount = 0;
    // The sweeping view of each cleaning trigger, by its name.
    std::map<String, FollowController> walkCameras;
    float blendingTime = 0.1f; // seconds

private:
    void SerializeLocations(Serializer& serializer);
    void ReadLocations(Serializer& serializer);
    void WriteLocations(Serializer& serializer);
};
