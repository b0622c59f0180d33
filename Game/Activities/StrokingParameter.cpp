/*
 * Holds the defaults of the stroking tuning and passes each value through the serializer under its
 * own key. The constructor fills the vector arrays with usable values, so a run can be set up
 * before any settings are read. Serialize walks the species in number order, the same index
 * Stroking uses to look up its animal.
 */
#include "Game/Activities/StrokingParameter.h"

#include "Library/Core/Base/String.h"
#include "Library/Core/Data/Serializer.h"

#include <algorithm>

StrokingParameter::StrokingParameter()
{
    positions.fill(Vector3(0.0f, 0.0f, 0.0f));
    projectorEyes.fill(Vector3(1.0f, 3.0f, 1.0f));
    projectorOffsets.fill(Vector3(0.0f, 1.0f, 0.0f));
}

StrokingParameter::~StrokingParameter() = default;

float StrokingParameter::GetTotalDuration() const
{
    // A total of 0 or less counts as 1, while the stored value stays as it was read.
    return float(std::max(totalDuration, 1));
}

void StrokingParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Stroking", name);
    serializer.SerializeInt("Total Duration", totalDuration);
    serializer.SerializeFloat("Perfect Moving Speed", perfectMovingSpeed);
    serializer.SerializeFloat("Left Moving Speed Spread", leftMovingSpeedSpread);
    serializer.SerializeFloat("Right Moving Speed Spread", rightMovingSpeedSpread);
    serializer.SerializeFloat("Cursor Scale Factor", cursorScaleFactor);
    serializer.SerializeFloat("Cursor Scale Time", cursorScaleTime);
    serializer.SerializeInt("Stroking Time (s)", strokingTime);
    for (size_t species = 0; species < SpeciesCount; ++species) {
        const String key(AnimalData::GetSpeciesKey(int(species)));
        serializer.SerializeVector3((key + " Position").CStr(), positions[species]);
        serializer.SerializeFloat((key + " Orientation").CStr(), orientations[species]);
    }
    for (size_t species = 0; species < SpeciesCount; ++species) {
        const String key(AnimalData::GetSpeciesKey(int(species)));
        serializer.SerializeVector3(key.CStr(), projectorEyes[species]);
        // The eye is stored under the bare species key, the offset under that key with "2" added.
        serializer.SerializeVector3((key + "2").CStr(), projectorOffsets[species]);
    }
    serializer.EndGroup();
}
