// OverviewMapHotspot: one icon of the yard's or the town's overview map,
// standing over a terrain trigger of the level. The settings file gives the
// trigger's name (and the editor's "Render offset", "Type" and "Object",
// which the maps do not use); the map finds the trigger at Init and sets
// the texts and the kind from the game's progress.
//
// trigger points into the running world state's level: it is valid only
// while enabled is set, and the world state clears both when it leaves
// (HotspotMapParameters::ClearTriggers). Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector3.h"

class TerrainTrigger;

struct OverviewMapHotspot
{
    enum Kind
    {
        Locked = 0,
        Active = 1,
    };
    enum Type
    {
        Horse = 0,
        Facility = 1,
        Other = 2,
    };

    String triggerName;
    String title;
    TerrainTrigger* trigger = nullptr;
    bool enabled = false;
    Vector3 renderOffset;
    int kind = Locked;
    int type = Other;
    int object = 0;
    int bodyTextId = 0;
};
