/*
 * Passes the settings of an overview map and its hotspots through a Serializer, and holds a scroll
 * position within the bounds these settings give. Serialize opens one group, corrects a zoom level
 * that is too small, then leaves the look values and the single hotspots to two helpers.
 * ClampToBounds divides by that zoom level and so relies on the correction. A hotspot that was
 * read or cleared has no trigger and stays disabled until a map looks its trigger up by name.
 */
#include "Game/Places/HotspotMapParameters.h"

#include "Game/Data/GameData.h"
#include "Game/Places/MapObjectCount.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"

#include <algorithm>

namespace {

constexpr int HorseChoices = 4;

// The editor's choices for a hotspot's "Object", by its "Type".
String ObjectChoices(int type)
{
    // Gives "combobox [Horse0][Horse1][Horse2][Horse3]" for a horse. Any other type gets the
    // facility names, so the caller asks only for the two types that have a list.
    String options = "combobox ";
    if (type == OverviewMapHotspot::Horse) {
        for (int horse = 0; horse < HorseChoices; ++horse)
            options += String::FromFormat("[Horse%d]", horse);
    } else {
        for (int facility = 0; facility < GameData::FacilityCount; ++facility)
            options += String::FromFormat("[%s]", GameData::GetFacilityName(facility));
    }
    return options;
}

// The upper limit is applied last, so it wins if the limits are crossed: Between(5, 10, 0) goes to
// 10 and then to 0.
float Between(float value, float low, float high)
{
    return std::min(std::max(value, low), high);
}

} // namespace

void HotspotMapParameters::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup(GetGroupName(), name);
    serializer.SerializeVector3("Render offset", renderOffset);
    serializer.SerializeVector3("Constraint min", constraintMin);
    serializer.SerializeVector3("Constraint max", constraintMax);
    serializer.SerializeFloat("Zoom level PC", zoomLevelPc);
    // Written as a negated comparison so that NaN, for which >= is false, is replaced too.
    if (!(zoomLevelPc >= MinimumZoomLevel)) {
        Debug::Warning(
            "%s: \"Zoom level PC\" %g is too small, using %g\n", GetGroupName(), zoomLevelPc, MinimumZoomLevel);
        zoomLevelPc = MinimumZoomLevel;
    }
    serializer.SerializeFloat("Tooltip logic size PC", tooltipLogicSizePc);
    serializer.SerializeFloat("Zoom level WII", zoomLevelWii);
    serializer.SerializeFloat("Tooltip logic size WII", tooltipLogicSizeWii);
    serializer.SerializeFloat("Movement speed", movementSpeed);
    SerializeHotspotLook(serializer);
    if (SerializeMapEntries(serializer, hotspots, GetGroupName())) {
        for (int i = 0; i < static_cast<int>(hotspots.size()); ++i)
            SerializeHotspot(serializer, i);
    }
    serializer.EndGroup();
}

void HotspotMapParameters::SerializeHotspotLook(Serializer& serializer)
{
    serializer.BeginGroup("Hotspot Parameters", "");
    serializer.SetOptions("tooltip hotspots are scaled up by that factor if the mouse is over them", "");
    serializer.SerializeFloat("OnMouseOver scale", onMouseOverScale);
    serializer.SerializeFloat("Flashing Minimum Scale", flashingMinimumScale);
    serializer.SerializeFloat("Flashing Maximum Scale", flashingMaximumScale);
    serializer.SerializeFloat("Flashing Grow Speed", flashingGrowSpeed);
    serializer.SerializeFloat("Flashing Shrink Speed", flashingShrinkSpeed);
    serializer.SetOptions("tooltip additinal scale if the hotspot is flashing", "");
    serializer.SerializeFloat("OnMouseOver flashing scale", onMouseOverFlashingScale);
    serializer.SerializeColor("Active Color", activeColor);
    serializer.SerializeColor("Locked Color", lockedColor);
    serializer.SerializeColor("Flashing Color", flashingColor);
    serializer.EndGroup();
}

void HotspotMapParameters::SerializeHotspot(Serializer& serializer, int index)
{
    OverviewMapHotspot& hotspot = hotspots[index];
    serializer.BeginGroup(String::FromFormat("Object %d", index).CStr(), "Unknown");
    serializer.SerializeString("Terrain trigger", hotspot.triggerName);
    serializer.SerializeVector3("Render offset", hotspot.renderOffset);
    serializer.SetOptions("combobox [Horse][Facility][Other]", "");
    serializer.SerializeInt("Type", hotspot.type);
    // Type has to be serialized before this test, since the value just read picks the choices for
    // Object. Other types get no list.
    if (hotspot.type == OverviewMapHotspot::Horse || hotspot.type == OverviewMapHotspot::Facility)
        serializer.SetOptions(ObjectChoices(hotspot.type).CStr(), "");
    serializer.SerializeInt("Object", hotspot.object);
    serializer.EndGroup();
    // Only reading resets the lookup; writing leaves the triggers of an open map in place.
    if (serializer.IsReading()) {
        hotspot.trigger = nullptr;
        hotspot.enabled = false;
    }
}

void HotspotMapParameters::ClearTriggers()
{
    // The enabled flag goes together with the trigger: HotspotOverviewMap::FindTriggers skips
    // enabled hotspots and would not look them up again.
    for (OverviewMapHotspot& hotspot : hotspots) {
        hotspot.trigger = nullptr;
        hotspot.enabled = false;
    }
}

Vector3 HotspotMapParameters::ClampToBounds(const Vector3& position) const
{
    // With a maximum of 60 and a zoom level of 0.6 the limit is 100, at 1.2 it is 50: a larger
    // zoom level leaves less room to scroll.
    return Vector3(Between(position.x, constraintMin.x / zoomLevelPc, constraintMax.x / zoomLevelPc), position.y,
        Between(position.z, constraintMin.z / zoomLevelPc, constraintMax.z / zoomLevelPc));
}
