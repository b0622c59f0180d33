// What every terrain element of one kind shares: the model of that name and
// what its artist wrote on the model's bones. The root bone carries the
// settings (shader, transparency, culling, stamp, water scrolling, LOD
// distances, ground types, water level, animation type, walkability);
// bones ending in "L0", "L1" ... name the level-of-detail meshes; bones
// beginning "COL_" are collision shapes.
//
// Contract:
// - Made with a name and the manager's registration number, then
//   ResolvePaths finds the files (false when there is no model file) and
//   Load reads them. Each step moves loadState on (Created, Resolved,
//   Loaded). The terrain manager makes, counts and deletes archetypes;
//   elements bind them through ApplyTo, and only once they are loaded.
// - The LOD meshes are copies made at load; the model file is kept only
//   while the archetype is animated, that is while its model has
//   animations and an animation file was found, and the model template
//   only while its file stays loaded.
// - The collision shapes are shared by every element: GetPrimitive places
//   the shape for one element before it is asked anything.
// - Destroying the archetype deletes its meshes and shapes and unloads the
//   files it still holds.
// - Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Base/Uncopyable.h"
#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Vector2.h"

#include <memory>
#include <vector>

class CollisionPrimitive;
class Matrix4;
class Mesh;
class TerrainElement;
class TerrainSector;
namespace Anim {
class SinewAnimationSampler;
class SinewFile;
class SinewModelTemplate;
class SinewSkeleton;
} // namespace Anim

class TerrainArchetype : public Uncopyable
{
public:
    // The shader numbers of the root bone's "SHADER".
    static constexpr int LitTextureShader = 1;
    static constexpr int BlendShader = 2;
    static constexpr int WaterShader = 3;
    // How many LOD bones ("L0" to "L9") are looked for.
    static constexpr int MaxLodMeshes = 10;
    // The load states.
    static constexpr int Created = 0;
    static constexpr int Resolved = 1;
    static constexpr int Loaded = 2;

    TerrainArchetype(const char* name, int id);
    ~TerrainArchetype() override;

    // The model file of that name: "<CP>\models" before the terrain
    // folder, each in the project folder first; empty when none exists.
    static String FindModelFile(const char* modelName, const char* terrainFolder);
    // Finds the model file and the animation file, each in the project
    // folder first; false when there is no model file anywhere.
    bool ResolvePaths(const char* terrainFolder);
    // With preload, both files are queued for reading first.
    void Load(bool preload);

    // What an element takes when it binds the archetype: its transparency
    // and animation type, its level-of-detail list (from its own
    // "LODoverride" when it has one) and a sampler when animated.
    void ApplyTo(TerrainElement& element) const;
    // What a sector takes beside: the ground types it has not set itself,
    // the water level and whether it can be walked on.
    void ApplySectorValues(TerrainSector& sector) const;

    // The shared shape placed for one element; null past the last shape.
    CollisionPrimitive* GetPrimitive(int index, const Matrix4& world, const Vector3& scale) const;
    // A new sampler of the model's animations, or null when not animated.
    Anim::SinewAnimationSampler* CreateAnimationSampler() const;

    const String& GetName() const { return name; }
    int GetId() const { return id; }
    int GetLoadState() const { return loadState; }
    int GetShader() const { return shader; }
    int GetAnimationType() const { return animationType; }
    bool IsAnimated() const { return modelTemplate != nullptr; }
    int GetLodBone() const { return lodBone; }
    int GetLodMeshCount() const { return int(lodMeshes.size()); }
    Mesh* GetLodMesh(int index) const { return lodMeshes[size_t(index)].get(); }
    int GetLodDistanceCount() const { return lodDistanceCount; }
    float GetLodDistance(int index) const { return lodDistances[size_t(index)]; }
    const AABB& GetBounds() const { return meshBounds; }
    int GetPrimitiveCount() const { return int(primitives.size()); }
    bool IsTransparent() const { return transparent; }
    bool IsWater() const { return water; }
    bool HasBackfaceCulling() const { return backfaceCulling; }
    const Vector2& GetScroll1() const { return scroll1; }
    const Vector2& GetScroll2() const { return scroll2; }
    bool IsStamp() const { return stamp; }
    int GetGroundType1() const { return groundType1; }
    int GetGroundType2() const { return groundType2; }
    float GetWaterLevel() const { return waterLevel; }
    bool IsWalkable() const { return walkable; }
    const String& GetModelPath() const { return modelPath; }
    const String& GetAnimationPath() const { return animationPath; }

private:
    void ReadRenderFlags(const Anim::SinewSkeleton& skeleton);
    void ReadLodMeshes(const Anim::SinewSkeleton& skeleton);
    void ReadLodDistances(const Anim::SinewSkeleton& skeleton);
    void ReadPrimitives(const Anim::SinewSkeleton& skeleton);
    void ReadGroundValues(const Anim::SinewSkeleton& skeleton);
    // The first bone whose name ends in "L" and the digit (letter case
    // ignored), or -1.
    static int FindLodBone(const Anim::SinewSkeleton& skeleton, int digit);

    int shader = LitTextureShader;
    int animationType = 1;
    String name;
    int id;
    int loadState = Created;
    String modelPath;
    String animationPath;
    Anim::SinewFile* modelFile = nullptr;
    Anim::SinewFile* animationFile = nullptr;
    Anim::SinewModelTemplate* modelTemplate = nullptr;
    std::vector<std::unique_ptr<Mesh>> lodMeshes;
    int lodDistanceCount = 0;
    std::vector<float> lodDistances;
    bool transparent = false;
    bool water = false;
    bool backfaceCulling = true;
    Vector2 scroll1 { 0.1f, 0.0f };
    Vector2 scroll2 { 0.01f, 0.04f };
    bool stamp = false;
    int groundType1 = 0;
    int groundType2 = 0;
    int lodBone = 0;
    float waterLevel = -1000.0f;
    bool walkable = true;
    AABB meshBounds;
    std::vector<std::unique_ptr<CollisionPrimitive>> primitives;
};
