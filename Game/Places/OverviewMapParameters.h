// OverviewMapParameters: the places marked on one riding area's overview
// map, each with a position on the 800 x 600 virtual screen, a title and
// the text shown as its tooltip, and the radius within which the pointer
// shows it. Each riding area loads its own list as the object "Map" of the
// cast "OverviewMap" ("<LP>\overviewMap.txt"). Reading a different
// "Num. objects" resizes the list with blank places (MapObjectCount).
// Singleton; main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector2.h"

#include <vector>

class OverviewMapParameters : public Singleton<OverviewMapParameters>, public Object
{
public:
    struct MapObject
    {
        Vector2 position;
        String title;
        int textId = 0;
    };

    OverviewMapParameters();

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "OverviewMapParameters"; }

    float tooltipLogicSizePc = 40.0f;
    float tooltipLogicSizeWii = 40.0f;
    std::vector<MapObject> objects;
};
