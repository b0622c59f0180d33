// Hud: the head-up display's own state that its items read. While the
// overview map is requested, the clock-and-weekday panel neither updates
// nor draws and the context action bar rests.
//
// One instance for the run (Instance); main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"

class Hud : public Singleton<Hud>
{
public:
    bool IsOverviewMapRequested() const { return overviewMapRequested; }
    // Inverts the request and answers the old value.
    bool ToggleOverviewMap();

private:
    friend class Singleton<Hud>;
    Hud() = default;

    bool overviewMapRequested = false;
};
