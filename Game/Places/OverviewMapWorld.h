// OverviewMapWorld: what an overview map needs of the world state it is
// pushed over (the yard, the town): the map hides the state's own head-up
// display pass while it shows and draws the display itself, over its icons.
// The map finds the state by a run-time type test of the main program's
// current state. Main thread only.
#pragma once

class OverviewMapWorld
{
public:
    virtual ~OverviewMapWorld() = default;
    virtual void SetHudHidden(bool hidden) = 0;
};
