#include "Game/Places/OverviewMapParameters.h"

#include "Library/Core/Base/Debug.h"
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
    int count = static_cast<int>(objects.size());
    serializer.SerializeInt("Num. objects", count);
    if (count < 0) {
        Debug::Warning("OverviewMapParameters: negative \"Num. objects\" %d, keeping none\n", count);
        count = 0;
    }
    if (count != static_cast<int>(objects.size())) {
        objects.resize(count);
        serializer.SetOptions("changed", "");
    }
    for (int i = 0; i < count; ++i) {
        MapObject& object = objects[i];
        serializer.BeginGroup(String::FromFormat("Object %d", i).CStr(), "Unknown");
        serializer.SerializeVector2("Position", object.position);
        serializer.SerializeString("Title", object.title);
        serializer.SerializeInt("Text id", object.textId);
        serializer.EndGroup();
    }
    serializer.EndGroup();
}
