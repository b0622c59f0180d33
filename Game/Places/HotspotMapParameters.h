// HotspotMapParameters: the tuning and the hotspot list of an overview map
// seen from above (the yard's and the town's; the two singletons derive
// from it and differ only in their names). The world state registers its
// singleton as the object "Map" of the cast "OverviewMap"
// ("<LP>\overviewMap.txt"), so the list is read again each time the state
// initializes; reading a hotspot clears its trigger, so the next map looks
// the triggers of the new level up again.
//
// The console zoom and tooltip size, the "Flashing" values, the colours and
// the hotspots' "Render offset", "Type" and "Object" are read and written
// for the editor and the files; the maps do not use them.
//
// Faults this class keeps out: "Num. objects" is held to 0 ..
// MaxMapObjects (MapObjectCount); a "Zoom level PC" below MinimumZoomLevel
// (it divides the scroll bounds) is raised to it with a warning; the world
// state clears the hotspots' triggers when it leaves (ClearTriggers), so a
// later visit never reads a trigger of a level that is gone. Main thread
// only.
#pragma once

#include "Game/Places/OverviewMapHotspot.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector3.h"

#include <vector>

class HotspotMapParameters : public Object
{
public:
    static constexpr float MinimumZoomLevel = 0.01f;

    void Serialize(Serializer& serializer, const char* name) override;
    // The settings group: "CityOverviewMap" or "CourtyardOverviewMap".
    virtual const char* GetGroupName() const = 0;

    // Forgets every hotspot's trigger (the level they belong to goes).
    void ClearTriggers();
    // x and z held to the scroll bounds, "Constraint min" and
    // "Constraint max" divided by "Zoom level PC"; y as it is.
    Vector3 ClampToBounds(const Vector3& position) const;

    Vector3 renderOffset;
    Vector3 constraintMin;
    Vector3 constraintMax;
    float zoomLevelPc = 0.6f;
    float tooltipLogicSizePc = 40.0f;
    float zoomLevelWii = 0.6f;
    float tooltipLogicSizeWii = 40.0f;
    float movementSpeed = 30.0f;
    float onMouseOverScale = 1.5f;
    float flashingMinimumScale = 0.8f;
    float flashingMaximumScale = 1.5f;
    float flashingGrowSpeed = 5.0f;
    float flashingShrinkSpeed = 0.8f;
    float onMouseOverFlashingScale = 1.2f;
    Color activeColor { 1.0f, 1.0f, 1.0f };
    Color lockedColor { 0.5f, 0.5f, 0.5f };
    Color flashingColor { 1.0f, 1.0f, 1.0f };
    std::vector<OverviewMapHotspot> hotspots;

private:
    void SerializeHotspotLook(Serializer& serializer);
    void SerializeHotspot(Serializer& serializer, int index);
};
