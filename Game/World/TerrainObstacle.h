// TerrainObstacle: a riding-course obstacle. The riding code tells it from
// other elements by IsObstacle and reads how the horse takes it: the angle
// and distance within which a jump starts, the threshold and the kind of
// jump.
//
// Contract:
// - "Always Visible" and "Bonus Id" are kept with the settings; nothing
//   else reads them.
// - Main thread only.
#pragma once

#include "Library/World/TerrainElement.h"

class TerrainObstacle : public TerrainElement
{
public:
    // "JumpType".
    enum JumpType
    {
        Low = 0,
        Medium = 1,
        High = 2,
        Wide = 3,
        Down = 4,
    };

    TerrainObstacle() = default;

    const char* GetClassName() const override { return "TerrainObstacle"; }
    void Serialize(Serializer& serializer, const char* name) override;
    bool IsObstacle() const override { return true; }

    float GetAngle() const { return angle; }
    float GetDistance() const { return distance; }
    float GetThreshold() const { return threshold; }
    int GetJumpType() const { return jumpType; }
    int GetBonusId() const { return bonusId; }

private:
    float angle = 0.785398163f; // radians, a quarter of a half turn
    float distance = 8.2f;
    float threshold = 0.4f;
    int jumpType = Low;
    bool alwaysVisible = false; // kept with the settings; nothing reads it
    int bonusId = -1; // the bonus a jump over it collects, -1 for none
};
