// TerrainManager: the terrain of the current level. It keeps the registry
// of terrain elements and trigger volumes, owns the archetypes and the
// auxiliary meshes they share by name, sorts the elements into a quadtree,
// and each frame culls what the camera sees, picks its level of detail,
// sorts and draws it. It answers the terrain questions of the whole game:
// the ground under a point (height, colour, normal, the sector hit), picks
// along a ray, the elements near a sphere, and whether the tracked object
// (the avatar) stands in a trigger of a given name.
//
// Contract:
// - Started and stopped with a count: the game's start-up holds one Init,
//   so each world state's Init/Exit pair runs at count 2 and keeps the
//   archetypes without animation cached for the next level (until the
//   terrain folder changes); the last Exit frees everything.
// - A level loads in one deferred pass: SetDeferredLoading(true), the
//   settings files create the elements (which name their archetypes and
//   register), LoadArchetypes reads every file at once and binds the
//   elements again, SetDeferredLoading(false), BuildQuadtree(true).
// - Elements are not owned: they unregister themselves when they die. A
//   change of the registry marks the quadtree dirty; it is rebuilt before
//   the next cull pass or query, so no question finds a stale or missing
//   tree. Elements without bounds (no archetype) stay out of the tree.
// - Trigger volumes sit in a list of their own: never in the quadtree,
//   never culled or drawn. Trigger names compare exactly (letter case
//   counts).
// - Ground questions take only walkable sectors, hidden ones too; no hit
//   gives -1000, black and the normal (0, 1, 0).
// - Archetype and auxiliary-mesh failures are log lines and null results;
//   nothing here stops the program.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Delegate.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Frustum.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Cameras/GroundQuery.h"
#include "Library/Graphics/Models/Quadtree.h"

#include <memory>
#include <vector>

class CollisionMesh;
class Color;
class IPositionable;
class Mesh;
class ProjectedShadow;
class Ray;
class TerrainArchetype;
class TerrainElement;
class TerrainPvSet;
class TerrainSector;
class TerrainTrigger;
struct AuxiliaryMesh;

class TerrainManager : public Singleton<TerrainManager>
{
public:
    using TriggerDelegate = Delegate<void, float, TerrainTrigger*, void*>;

    // What a ground query answers where its ray hits nothing.
    static constexpr float NoGroundHeight = GroundQuery::NoGround;
    // Ground rays start this high and run twice as far down.
    static constexpr float GroundRayTop = 1000.0f;
    static constexpr float GroundRayLength = 2000.0f;
    static constexpr int CollisionCacheSize = 12;

    ~TerrainManager() override;

    void Init();
    void Exit();
    // Purges the cached archetypes when the resolved folder is a new one.
    void SetTerrainPath(const char* path);
    void SetDeferredLoading(bool on) { deferredLoading = on; }
    bool IsDeferredLoading() const { return deferredLoading; }
    void SetLightingMode(int mode) { lightingMode = mode; }
    int GetLightingMode() const { return lightingMode; }
    void SetShadowOnAllElements(bool on) { shadowOnAllElements = on; }

    // The first registration lists the element (a trigger in the trigger
    // list); every registration marks the tree dirty for the others.
    void Register(TerrainElement* element, bool alreadyRegistered);
    void Unregister(TerrainElement* element);
    int GetElementCount() const { return int(elements.size()); }
    // index below GetElementCount.
    TerrainElement* GetElement(int index) const { return elements[size_t(index)]; }
    int GetTriggerCount() const { return int(triggers.size()); }

    // The archetype of that name (exactly), with one more reference; made
    // and resolved when new, and loaded unless loading is deferred. Null,
    // with a log line, when its model exists nowhere.
    TerrainArchetype* FindArchetype(const char* name);
    void ReleaseArchetype(TerrainArchetype* archetype);
    // Deletes the archetypes no element uses.
    void PurgeArchetypes();
    // Loads what was registered while deferred, then binds every element
    // and trigger again.
    void LoadArchetypes();
    int GetArchetypeCount() const { return int(archetypes.size()); }
    // The references of the archetype of that name, or -1 without one.
    int GetArchetypeReferences(const char* name) const;

    AuxiliaryMesh* AcquireAuxMesh(const char* name);
    void ReleaseAuxMesh(AuxiliaryMesh* auxMesh);
    int GetAuxMeshCount() const { return int(auxiliaryMeshes.size()); }

    void BuildQuadtree(bool force);
    // The cull pass, for the view and projection set in the graphics layer.
    void Update(float dt);
    void RenderOpaque();
    void RenderTransparent();
    int GetOpaqueCount() const { return int(opaqueList.size()); }
    int GetTransparentCount() const { return int(transparentList.size()); }
    TerrainElement* GetOpaque(int index) const { return opaqueList[size_t(index)]; }
    TerrainElement* GetTransparent(int index) const { return transparentList[size_t(index)]; }
    // Only when the player's settings and the device allow shadows.
    void SetFocusSphere(const Sphere& sphere, ProjectedShadow* projected);

    // The visible elements whose bounds meet the sphere.
    void QuerySphere(const Sphere& sphere, std::vector<TerrainElement*>& out);
    // The nearest walkable sector the ray hits, or null; point in the
    // world, colour and normal (when given) in the mesh's space.
    TerrainElement* Pick(const Ray& ray, bool firstOnly, Vector3& point, Color* colour, Vector3* normal);
    float GetGroundHeight(float x, float z);
    TerrainSector* GetGroundInfo(float x, float z, float& height, Color* colour, Vector3* normal);

    // Marks the triggers holding the tracked object and updates them all.
    void UpdateTriggers(float dt, IPositionable* tracked);
    TerrainTrigger* FindActiveTrigger(const char* name) const;
    bool IsTriggerActive(const char* name) const { return FindActiveTrigger(name) != nullptr; }
    // Calls the delegate at once with (value, the trigger, userData) when
    // the trigger is active; the delegate goes either way.
    bool CallIfTriggerActive(float value, const char* name, const TriggerDelegate& delegate, void* userData);

    // Visibility sets, in "visibility.pvs" of the terrain folder.
    void LoadPvs(int gridSize);
    void BuildAndSavePvs(int gridSize, int samplesPerCell, float eyeHeight);
    void SetPvsEnabled(bool on) { pvsEnabled = on; }
    TerrainPvSet* GetPvSet() const { return pvSet.get(); }

    const String& GetTerrainPath() const { return terrainFolder; }
    int GetInitCount() const { return initCount; }
    int GetFrameNumber() const { return frameNumber; }
    const Vector3& GetCameraPosition() const { return cameraPosition; }
    const Quadtree& GetQuadtree() const { return quadtree; }
    // The mesh bound in a slot of the collision cache, or null.
    const Mesh* GetCachedMesh(int slot) const;

private:
    friend class Singleton<TerrainManager>;
    TerrainManager();

    struct ArchetypeEntry
    {
        std::unique_ptr<TerrainArchetype> archetype;
        int references;
    };
    struct CacheSlot
    {
        int lastFrame = -1;
        std::unique_ptr<CollisionMesh> mesh;
    };

    // The element a quadtree item stands for.
    static TerrainElement* ElementOf(const Quadtree::Item& item);
    void Clear();
    void DeleteArchetype(std::vector<ArchetypeEntry>::iterator entry);
    // Forgets the cache slots bound to a mesh of the archetype.
    void UnbindCachedMeshes(const TerrainArchetype& archetype);
    void ClearAuxMeshes();
    void LoadAuxMesh(AuxiliaryMesh& auxMesh, bool preload);
    void RebuildQuadtree();
    void CullNode(const Quadtree::IIntersectionTester& tester, const Quadtree::Node* node, bool fullyInside);
    void CullElement(TerrainElement& element, const Quadtree::IIntersectionTester& tester, bool fullyInside);
    void RenderList(const std::vector<TerrainElement*>& list);
    void QueryNode(const Quadtree::IIntersectionTester& tester, const Quadtree::Node* node, bool fullyInside);
    void PickNode(const Quadtree::IIntersectionTester& tester, const Quadtree::Node* node, bool fullyInside);
    // Whether an element of a node the tester did not find wholly inside
    // needs its own test, with this query's stamp set.
    bool TakeForQuery(TerrainElement& element, const Quadtree::IIntersectionTester& tester, bool fullyInside);
    CollisionMesh* GetCollisionMesh(const TerrainElement& element);
    // Both resolve "%s\visibility.pvs" and make the set when there is none.
    String PreparePvs(int gridSize);

    int lightingMode = 0;
    std::vector<TerrainElement*> elements;
    std::vector<TerrainTrigger*> triggers;
    std::vector<ArchetypeEntry> archetypes;
    int nextArchetypeId = 0;
    std::vector<std::unique_ptr<AuxiliaryMesh>> auxiliaryMeshes;
    std::vector<TerrainTrigger*> activeTriggers;
    bool deferredLoading = false;
    bool keepArchetypes = false;
    bool shadowOnAllElements = false;
    int queryNumber = 0;
    int frameNumber = 0;
    int initCount = 0;
    bool quadtreeDirty = false;
    String terrainFolder;
    Quadtree quadtree;
    Frustum frustum;
    Vector3 cameraPosition;
    Sphere shadowSphere;
    ProjectedShadow* shadow = nullptr;
    CacheSlot collisionCache[CollisionCacheSize];
    std::vector<TerrainElement*>* queryResult = nullptr;
    std::vector<TerrainElement*> transparentList;
    std::vector<TerrainElement*> opaqueList;
    std::vector<TerrainElement*> pickList;
    // The quadtree's callbacks, made once: a delegate allocates its target,
    // and culling, queries and picks run many times a frame.
    Quadtree::HitDelegate cullHit { this, &TerrainManager::CullNode };
    Quadtree::HitDelegate queryHit { this, &TerrainManager::QueryNode };
    Quadtree::HitDelegate pickHit { this, &TerrainManager::PickNode };
    std::unique_ptr<TerrainPvSet> pvSet;
    bool pvsEnabled = false;
    int cameraCellX = 0;
    int cameraCellZ = 0;
    float frameTime = 1.0f;
};
