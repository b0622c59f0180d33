/*
 * Reads or writes the list of marked places, sizing it first so that each place then has an entry
 * to fill.
 */
#include "Game/Places/OverviewMapParameters.h"

#include "Game/Places/MapObjectCount.h"
#include "Library/Core/Data/Serializer.h"

OverviewMapParameters::OverviewMapParameters()
    : objects(1)
{
}

void OverviewMapParameters::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("OverviewMap", name);
    serializer.SerializeFloat("Tooltip logic size PC", tooltipLogicSizePc);
    serializer.SerializeFloat("Tooltip logic size WII", tooltipLogicSizeWii);
    // The group opened above must be closed on this early way out too, or the groups would no
    // longer pair.
    if (!SerializeMapEntries(serializer, objects, GetClassName())) {
        serializer.EndGroup();
        return;
    }
    // Two places use the groups "Object 0" and "Object 1".
    for (size_t i = 0; i < objects.size(); ++i) {
        MapObject& object = objects[i];
        serializer.BeginGroup(String::FromFormat("Object %d", static_cast<int>(i)).CStr(), "Unknown");
        serializer.SerializeVector2("Position", object.position);
        serializer.SerializeString("Title", object.title);
        serializer.SerializeInt("Text id", object.textId);
        serializer.EndGroup();
    }
    serializer.EndGroup();
}
