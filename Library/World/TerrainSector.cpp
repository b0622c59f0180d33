/*
 * Reads and writes a sector's own settings and answers which decoration a random value picks.
 * Loading swaps the mesh references that the sector holds from the terrain manager, and setting an
 * archetype lets it write into the sector's private fields. Both decoration queries go through
 * PickDistObj, so a caller that passes the same value to both gets the mesh and the scale of one
 * and the same decoration.
 */
#include "Library/World/TerrainSector.h"

#include "Library/Core/Base/StringTokenizer.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/World/AuxiliaryMesh.h"
#include "Library/World/TerrainArchetype.h"
#include "Library/World/TerrainManager.h"

namespace {

GameElementFactory::Registrar<TerrainSector> registerTerrainSector("TerrainSector");

// The settings keep thresholds and scales in hundredths.
constexpr float Percent = 100.0f;

} // namespace

TerrainSector::~TerrainSector()
{
    TerrainManager* manager = TerrainManager::Instance();
    manager->ReleaseAuxMesh(distObj1);
    manager->ReleaseAuxMesh(distObj2);
}

void TerrainSector::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("TerrainSector", name);
    if (SerializeElementGroup(serializer, name)) {
        serializer.SerializeInt("GroundType 1", groundType1);
        serializer.SerializeInt("GroundType 2", groundType2);
        SerializeDistObj(serializer, "DistObj 1", distObj1, distObjThreshold1, distObjScale1);
        SerializeDistObj(serializer, "DistObj 2", distObj2, distObjThreshold2, distObjScale2);
    }
    serializer.EndGroup();
}

void TerrainSector::SerializeDistObj(
    Serializer& serializer, const char* name, AuxiliaryMesh*& mesh, float& threshold, float& scale)
{
    String text;
    // A threshold of 0.25 and a scale of 1.5 are written as "<mesh>,25.000000,150.000000"; an
    // empty slot writes an empty text.
    if (mesh != nullptr)
        text = String::FromFormat("%s,%f,%f", mesh->name.CStr(), threshold * Percent, scale * Percent);
    serializer.SerializeString(name, text);
    if (!serializer.IsReading())
        return;
    TerrainManager* manager = TerrainManager::Instance();
    AuxiliaryMesh* old = mesh;
    StringTokenizer pieces(text.CStr(), ",");
    const int count = pieces.GetCount();
    // A name and a threshold are the least that fills a slot, and a missing scale means 1. A
    // shorter text clears the slot. The text is split at every comma, so a mesh name must not
    // contain one.
    if (count >= 2) {
        const String meshName = pieces.NextToken();
        mesh = manager->AcquireAuxMesh(meshName.CStr());
        threshold = pieces.NextFloat() / Percent;
        scale = count >= 3 ? pieces.NextFloat() / Percent : 1.0f;
    } else {
        mesh = nullptr;
        threshold = 0.0f;
        scale = 1.0f;
    }
    // Released only now, so a mesh named again is not unloaded in between.
    manager->ReleaseAuxMesh(old);
}

void TerrainSector::SetArchetype(TerrainArchetype* newArchetype)
{
    TerrainElement::SetArchetype(newArchetype);
    // Clearing the archetype leaves the values applied by the previous one in place.
    if (newArchetype != nullptr)
        newArchetype->ApplySectorValues(*this);
}

// The second mesh claims the top of the range and the first the bottom, measured as 1 - v. With
// both thresholds at 0.7, v = 0.9 picks 2, v = 0.1 picks 1 and v = 0.5 picks none. Where the
// claims overlap, the one further past its threshold wins: with both at 0.2, v = 0.6 exceeds by
// 0.4 against 0.2 and picks 2. A tie goes to the second.
int TerrainSector::PickDistObj(float v) const
{
    int picked = 0;
    float excess = 0.0f;
    if (distObj2 != nullptr && v > distObjThreshold2) {
        picked = 2;
        excess = v - distObjThreshold2;
    }
    if (distObj1 != nullptr && excess < 1.0f - v - distObjThreshold1)
        picked = 1;
    return picked;
}

Mesh* TerrainSector::GetDistObjMesh(float v) const
{
    switch (PickDistObj(v)) {
    case 1:
        return distObj1->mesh.get();
    case 2:
        return distObj2->mesh.get();
    default:
        return nullptr;
    }
}

float TerrainSector::GetDistObjScale(float v) const
{
    switch (PickDistObj(v)) {
    case 1:
        return distObjScale1;
    case 2:
        return distObjScale2;
    default:
        return 0.0f;
    }
}
