#include "Game/Hud/Hud.h"

bool Hud::ToggleOverviewMap()
{
    const bool old = overviewMapRequested;
    overviewMapRequested = !old;
    return old;
}
