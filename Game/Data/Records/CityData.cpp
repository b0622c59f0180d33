/*
 * Holds the town's state at three depths: Construct gives every field a first value, Reset renews
 * all but the return point's position and angle, and SerializeSave carries only part of it into
 * the profile.
 */
#include "Game/Data/Records/CityData.h"

#include "Game/Data/Records/TableIndex.h"
#include "Game/Services/SaveGameArchive.h"

#include <algorithm>
#include <iterator>

void CityData::Reset()
{
    avatarPosition = Vector3(40.97f, 0.0f, -25.86f);
    spare = 0;
    std::fill(std::begin(arrivalFlags), std::end(arrivalFlags), false);
    returnPointSet = false;
}

void CityData::Construct()
{
    // The header gives the fields no initial values, so this call and the two lines below must
    // cover them all.
    Reset();
    returnPosition = Vector3(0.0f, 0.0f, 0.0f);
    returnAngle = 0.0f;
}

void CityData::SetReturnPoint(bool set, const Vector3& position, float angle)
{
    returnPointSet = set;
    returnPosition = position;
    returnAngle = angle;
}

bool CityData::GetArrivalFlag(int flag) const
{
    return CheckTableIndex("CityData", "GetArrivalFlag", flag, ArrivalFlagCount) && arrivalFlags[flag];
}

void CityData::SetArrivalFlag(int flag, bool on)
{
    if (CheckTableIndex("CityData", "SetArrivalFlag", flag, ArrivalFlagCount))
        arrivalFlags[flag] = on;
}

void CityData::SerializeSave(SaveGameArchive& archive)
{
    archive.BeginChunk("CityData");
    archive.SerializeFloat(avatarPosition.x);
    archive.SerializeFloat(avatarPosition.y);
    archive.SerializeFloat(avatarPosition.z);
    archive.SerializeInt(spare);
    archive.EndChunk();
}
