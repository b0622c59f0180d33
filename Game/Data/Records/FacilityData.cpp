/*
 * Clears one facility record and carries it to the settings or the profile; the profile block also
 * takes the two spare integers, which the settings group leaves out.
 */
#include "Game/Data/Records/FacilityData.h"

#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Data/Serializer.h"

void FacilityData::Clear()
{
    Level = 0;
    firstSpare = secondSpare = 0;
    UnderConstruction = false;
}

void FacilityData::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("FacilityData", name);
    serializer.SerializeInt("Level", Level);
    serializer.SerializeBool("UnderConstruction", UnderConstruction);
    serializer.EndGroup();
}

void FacilityData::SerializeSave(SaveGameArchive& archive)
{
    archive.BeginChunk("FacilityData");
    // The values carry no names, so their order is the saved format.
    archive.SerializeInt(Level);
    archive.SerializeInt(firstSpare);
    archive.SerializeInt(secondSpare);
    archive.SerializeBool(UnderConstruction);
    archive.EndChunk();
}
