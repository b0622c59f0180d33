// TerrainSector: a piece of the ground. The ground questions of the terrain
// manager (height, colour, normal, picking) take only walkable sectors, and
// the caller reads the sector it hit: its two ground types (for footstep
// sounds and movement effects) and its water level. A sector may carry up
// to two decoration meshes that the grass scatters over it, each chosen by
// a threshold on a random value and drawn at a scale.
//
// Contract:
// - Ground types the sector's settings leave at 0 take the archetype's;
//   the water level and walkability always come from the archetype.
// - "DistObj 1" and "DistObj 2" read "<mesh>,<threshold x 100>,<scale x
//   100>"; the meshes are shared through the terrain manager and released
//   when replaced and when the sector dies.
// - Main thread only.
#pragma once

#include "Library/World/TerrainElement.h"

struct AuxiliaryMesh;

class TerrainSector : public TerrainElement
{
public:
    TerrainSector() = default;
    ~TerrainSector() override;

    const char* GetClassName() const override { return "TerrainSector"; }
    void Serialize(Serializer& serializer, const char* name) override;
    bool IsSector() const override { return true; }
    void SetArchetype(TerrainArchetype* newArchetype) override;

    // index 0 or 1.
    int GetGroundType(int index) const { return index == 0 ? groundType1 : groundType2; }
    float GetWaterLevel() const { return waterLevel; }
    bool IsWalkable() const { return walkable; }
    // The decoration for a random value v in 0..1, or null; and its scale.
    Mesh* GetDistObjMesh(float v) const;
    float GetDistObjScale(float v) const;

private:
    friend class TerrainArchetype;

    // Which decoration v picks: 1, 2 or 0 for none.
    int PickDistObj(float v) const;
    static void SerializeDistObj(
        Serializer& serializer, const char* name, AuxiliaryMesh*& mesh, float& threshold, float& scale);

    int groundType1 = 0;
    int groundType2 = 0;
    float distObjThreshold1 = 0.0f;
    float distObjThreshold2 = 0.0f;
    float distObjScale1 = 1.0f;
    float distObjScale2 = 1.0f;
    AuxiliaryMesh* distObj1 = nullptr;
    AuxiliaryMesh* distObj2 = nullptr;
    float waterLevel = -1000.0f;
    bool walkable = true;
};
