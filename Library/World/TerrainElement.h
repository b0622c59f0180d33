// TerrainElement: one placed piece of a level (a building, a fence, a tree,
// a ground piece, a trigger volume). Its look, its level-of-detail meshes
// and its collision shapes come from a shared TerrainArchetype; the element
// adds its placement (transform and per-axis scale), visibility, opacity
// and level-of-detail state. Level files create elements by class name and
// fill them through Serialize; the kinds derive from it.
//
// Contract:
// - Reading the settings binds the archetype named by "Archetype" through
//   the terrain manager and registers the element with it; while the
//   manager loads deferred, the archetype is only named, and the manager
//   binds it again (RebindArchetype) once it is loaded. An element whose
//   "Upgrades" mask leaves out the profile's facility level reads nothing
//   more: it stays without archetype and unregistered, and so is never
//   drawn, hit or triggered.
// - The manager's cull pass picks the level of detail (SelectLod), updates
//   the element and lists it by its sort key; only elements the camera sees
//   are updated, so their clocks, sway and animation rest while unseen.
// - Level of detail: entry 0 carries no mesh, entry i the archetype's mesh
//   i - 1; the first entry whose squared distance is at least the camera's
//   is shown. A change on an element drawn the frame before cross-fades for
//   crossFadeDuration seconds, during which it is blended.
// - The collision questions place the archetype's shared shapes for this
//   element first; without an archetype every answer is false.
// - The element belongs to the cast that created it; the cast manager keeps
//   it only for lookups by name (selfManaged), the terrain manager updates
//   and draws it. Destroying it unregisters it and releases its archetype.
// - Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/GameElement.h"
#include "Library/World/Collision/CollisionContact.h"
#include "Library/World/IScalable.h"

#include <cstdint>
#include <memory>
#include <vector>

class Capsule2D;
class Mesh;
class OrientedBox;
class Quaternion;
class Ray;
class TerrainArchetype;
class TerrainRenderState;
namespace Anim {
class SinewAnimationSampler;
}

class TerrainElement : public GameElement, public IScalable
{
public:
    struct LodEntry
    {
        float distance;
        float distanceSquared;
        Mesh* mesh; // the archetype's
    };

    // The sort key, sorted ascending: sectors first, then the others by
    // stamp flag, level of detail and archetype, each nearest first; stamps
    // among themselves farthest first (their distance bits are inverted).
    static constexpr uint32_t NotSectorBit = 1u << 31;
    static constexpr uint32_t StampBit = 1u << 30;
    static constexpr int LodShift = 28;
    static constexpr uint32_t LodBits = 3u << LodShift;
    static constexpr int ArchetypeShift = 16;
    static constexpr uint32_t ArchetypeMask = 0xFFF;
    static constexpr uint32_t DistanceBits = 0xFFFF;

    // The animation types of the archetype's "ANIMTYPE".
    static constexpr int StaticAnimation = 1;
    static constexpr int SwayingAnimation = 2;
    static constexpr int ModelAnimation = 3;

    static constexpr float DefaultCrossFadeSeconds = 0.5f;
    // Without level-of-detail entries an element is far-culled beyond 1000.
    static constexpr float FarDistanceSquared = 1000000.0f;
    // Where IntersectRay's search for the nearest hit starts.
    static constexpr float NoHitDepth = 1000000.0f;

    TerrainElement();
    ~TerrainElement() override;

    const char* GetClassName() const override { return "TerrainElement"; }
    void Serialize(Serializer& serializer, const char* name) override;
    // Draws the element by itself, outside the manager's lists.
    void Render() override;
    void Update(float dt) override;
    void ResetStatus() override;
    // Draws the element with the list's render state.
    virtual void RenderPass(TerrainRenderState& renderState);
    // The bare triangles of a visible, settled, solid sector at its first
    // level, without materials.
    virtual void RenderGeometry();
    virtual bool IntersectsSphere(const Sphere& sphere) const;
    virtual bool IntersectsRay(const Ray& ray) const;
    virtual bool IntersectsBox(const OrientedBox& box) const;
    // Appends the contacts of every shape; true when there was any.
    virtual bool CollideSphere(const Sphere& sphere, std::vector<CollisionContact>& contacts) const;
    virtual bool CollideShape(const Capsule2D& capsule, std::vector<CollisionContact>& contacts) const;
    // The nearest entry point over all shapes, into hit.
    virtual bool IntersectRay(const Ray& ray, CollisionContact& hit) const;
    virtual bool ContainsPoint(const Vector3& point) const;
    virtual bool IsObstacle() const { return false; }
    virtual bool IsTrigger() const { return false; }
    virtual bool IsSector() const { return false; }
    // Takes what a loaded archetype gives; an archetype not loaded yet is
    // only named.
    virtual void SetArchetype(TerrainArchetype* newArchetype);
    virtual void UpdateBounds();

    void SetScale(const Vector3& newScale) override;
    Vector3* GetScale() override { return &scale; }
    // The "Scaling" setting, for const callers.
    const Vector3& GetScaling() const { return scale; }

    void SetVisible(bool on) { visible = on; }
    bool IsVisible() const { return visible; }
    void SetAlpha(float value) { alpha = value; }
    float GetAlpha() const { return alpha; }
    bool NeedsBlending() const { return needsBlending; }
    bool IsTransparent() const { return transparent; }
    Anim::SinewAnimationSampler* GetAnimationSampler() const { return animationSampler.get(); }
    // The mesh of the first entry that has one, or null.
    Mesh* GetFirstLodMesh() const;
    void SetFrameStamp(int stamp) { frameStamp = stamp; }
    int GetFrameStamp() const { return frameStamp; }
    void SetQueryStamp(int stamp) { queryStamp = stamp; }
    int GetQueryStamp() const { return queryStamp; }
    // Takes ownership.
    void SetPvsBits(uint8_t* bits) { pvsBits.reset(bits); }
    const uint8_t* GetPvsBits() const { return pvsBits.get(); }
    // Appends an entry and makes it current, with no mesh shown yet.
    void AddLod(float distance, Mesh* mesh);
    void SetLod(int index);
    void CrossFadeToLod(int from, int to);
    void SelectLod(const Vector3& cameraPosition, bool immediate);
    void UpdateTransform(float dt);
    // Moves every switching distance but the first out by the bounding
    // sphere's radius, so the distances count from the element's surface.
    void AdjustLodDistances();
    // Binds the archetype again after the manager loaded it.
    void RebindArchetype();
    // The settings shared with the kinds; false when the element is not
    // present at the profile's facility level (nothing further was read or
    // written).
    bool SerializeProperties(Serializer& serializer, const char* name);
    // "folder\House.sn2" names "House".
    static String StripArchetypeName(const String& name);

    TerrainArchetype* GetArchetype() const { return archetype; }
    uint32_t GetSortKey() const { return sortKey; }
    int GetAnimationType() const { return animationType; }
    const AABB& GetBounds() const { return bounds; }
    const Sphere& GetBoundingSphere() const { return boundingSphere; }
    bool IsRegistered() const { return registered; }
    const Matrix4& GetWorldMatrix() const { return worldMatrix; }
    const Matrix4& GetRenderMatrix() const { return renderMatrix; }
    float GetTime() const { return time; }
    // From the camera of the last SelectLod to the bounding sphere's centre.
    float GetCameraDistanceSquared() const { return distanceSquared; }
    const String& GetLodOverride() const { return lodOverride; }
    void SetLodOverride(const String& distances) { lodOverride = distances; }
    bool IsFarCulled() const { return farCulled; }
    int GetUpgrades() const { return upgrades; }
    void SetUpgrades(int mask) { upgrades = mask; }
    int GetLodCount() const { return int(lods.size()); }
    const LodEntry& GetLod(int index) const { return lods[size_t(index)]; }
    int GetLodIndex() const { return lodIndex; }
    Mesh* GetCurrentMesh() const { return currentMesh; }
    Mesh* GetFadingMesh() const { return fadingMesh; }
    float GetCrossFadeRemaining() const { return crossFadeRemaining; }

protected:
    bool HasLoadedArchetype() const;
    // The group "TerrainElement" around the shared settings, which the kinds
    // nest in their own group; false as SerializeProperties.
    bool SerializeElementGroup(Serializer& serializer, const char* name);
    // Lists the element with the terrain manager, or marks the tree dirty
    // when it is listed already.
    void RegisterWithManager();
    // Bounds of the element's own making (kinds without an archetype); the
    // bounding sphere follows.
    void SetBounds(const AABB& box);
    // For kinds that draw differently from what Update derived.
    void SetNeedsBlending(bool on) { needsBlending = on; }
    void SetRenderMatrix(const Matrix4& m) { renderMatrix = m; }

private:
    friend class TerrainArchetype;

    // After the settings were read: binds the archetype named, places the
    // element and registers it.
    void Bind(const String& archetypeName, const Vector3& position, const Quaternion& rotation);
    void DrawMesh(TerrainRenderState& renderState, Mesh& mesh, float fade, bool depthWrite);
    // Whether test answers true for one of the archetype's shapes, each
    // placed for this element first; the archetype must be set.
    template <class Test> bool AnyPrimitive(Test test) const;
    // Asks every placed shape, appending each contact found; true when any.
    template <class Collide> bool AppendContacts(std::vector<CollisionContact>& contacts, Collide collide) const;
    void UpdateDistanceBits();

    bool transparent = false;
    uint32_t sortKey = 0;
    TerrainArchetype* archetype = nullptr;
    int animationType = StaticAnimation;
    std::unique_ptr<Anim::SinewAnimationSampler> animationSampler;
    AABB bounds;
    Sphere boundingSphere;
    std::unique_ptr<uint8_t[]> pvsBits;
    bool registered = false;
    int frameStamp = -1;
    int queryStamp = -1;
    Vector3 scale { 1.0f, 1.0f, 1.0f };
    Matrix4 worldMatrix;
    Matrix4 renderMatrix;
    bool needsBlending = false;
    bool visible = true;
    float alpha = 1.0f;
    float time = 0.0f;
    float distanceSquared = 0.0f;
    String lodOverride;
    bool farCulled = true;
    int upgrades = 0;
    std::vector<LodEntry> lods;
    int lodIndex = 0;
    Mesh* currentMesh = nullptr;
    float crossFadeDuration = DefaultCrossFadeSeconds;
    float crossFadeRemaining = 0.0f;
    Mesh* fadingMesh = nullptr;
};

// The terrain element of that name (exactly) in any cast, or null.
inline TerrainElement* FindTerrainElement(const char* name)
{
    return FindCastObject<TerrainElement>(name);
}
