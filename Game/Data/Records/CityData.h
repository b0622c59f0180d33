// CityData: what the town remembers: where the avatar stood, which of the
// town's ten fixed arrival points the next visit uses (flags 1..10; flag 0
// is the first visit), and the return point in front of the shop the player
// entered. The arrival-flag accessors check their flag: one outside 0..10
// is logged and answered with false, or ignored.
#pragma once

#include "Library/Core/Math/Vector3.h"

class SaveGameArchive;

class CityData
{
public:
    static constexpr int ArrivalFlagCount = 11;

    CityData() { Construct(); }

    void Reset();
    void Construct();
    // The town's block of the profile: the avatar's position and the spare
    // integer; arrival flags and the return point are not part of it.
    void SerializeSave(SaveGameArchive& archive);

    void SetReturnPoint(bool set, const Vector3& position, float angle);
    void ClearReturnPoint() { returnPointSet = false; }
    bool HasReturnPoint() const { return returnPointSet; }
    Vector3 GetReturnPosition() const { return returnPosition; }
    float GetReturnAngle() const { return returnAngle; }
    bool GetArrivalFlag(int flag) const;
    void SetArrivalFlag(int flag, bool on);
    Vector3 GetAvatarPosition() const { return avatarPosition; }
    void SetAvatarPosition(const Vector3& position) { avatarPosition = position; }
    int GetSpare() const { return spare; }
    void SetSpare(int value) { spare = value; }

private:
    Vector3 avatarPosition;
    int spare;
    bool arrivalFlags[ArrivalFlagCount];
    bool returnPointSet;
    Vector3 returnPosition;
    float returnAngle;
};
