// TimeItem ("TimeItem"): the game clock in the item box (see HudClock).
#pragma once

#include "Game/Hud/HudClock.h"
#include "Game/Hud/ValueItem.h"

class TimeItem : public ValueItem
{
public:
    TimeItem();

    const char* GetClassName() const override { return "TimeItem"; }
    void RefreshText() override { clock.Refresh(text); }
    const HudClock& GetClock() const { return clock; }

private:
    HudClock clock;
};
