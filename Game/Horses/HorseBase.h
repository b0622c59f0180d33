// HorseBase: a game model of a horse that can walk along a path and keeps
// its heading. Today it carries only the heading and the following flag;
// walking along paths comes with the horses' own work.
#pragma once

#include "Game/Characters/PickableGameModel.h"
#include "Library/Core/Math/MathHelpers.h"

class HorseBase : public PickableGameModel
{
public:
    explicit HorseBase(Anim::SinewModel* owned);

    const char* GetClassName() const override { return "HorseBase"; }
    virtual void SetAngle(float angle) { heading = angle; }
    float GetAngle() const { return heading; }
    bool IsFollowingPath() const { return followingPath; }

protected:
    bool followingPath = false;
    int currentPoint = -1;
    float heading = HalfPi;
    int stopIndex = -1;
    bool pausedAtStop = false;
};
