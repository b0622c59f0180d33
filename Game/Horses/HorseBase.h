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
    bool IsFollowingPath() const { return followingPath; }

protected:
    bool followingPath = false;
    float heading = HalfPi;
};
