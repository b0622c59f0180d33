/*
 * Turns a shared archetype into one placed piece of the level and keeps what follows from the
 * placement: matrices, bounds, level of detail, sort key and collision answers. Reading the
 * settings ends in Bind, which takes the archetype, places the element and then widens the
 * switching distances, since these need the radius of the placed bounds. In a frame SelectLod runs
 * first and Update second; RenderPass then draws from the meshes, fade time and render matrix they
 * left. Collision questions go to the archetype's shapes, which are placed for this element at
 * each question.
 */
#include "Library/World/TerrainElement.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/FloatCompare.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/OrientedBox.h"
#include "Library/Core/Math/Quaternion.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/World/Collision/CollisionPrimitive.h"
#include "Library/World/TerrainArchetype.h"
#include "Library/World/TerrainConditions.h"
#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainRenderState.h"

#include <cmath>
#include <string>

namespace {

GameElementFactory::Registrar<TerrainElement> registerTerrainElement("TerrainElement");

// Swaying: the phase runs at this many radians per second of the element's
// clock, and the top leans by at most this much per unit of height.
constexpr float SwayPhaseSpeed = 0.09f;
// A sine never passes 1, so a point 10 units up shifts by at most 0.05 in x.
constexpr float SwayLean = 0.005f;
// Swaying elements start at a random point of a clock this long, so that
// neighbours are out of step.
constexpr float SwayPhaseSpread = 1000.0f;

} // namespace

TerrainElement::TerrainElement()
{
    // The terrain manager updates and draws the element; the cast manager
    // keeps it only to find it by name.
    selfManaged = true;
}

TerrainElement::~TerrainElement()
{
    TerrainManager* manager = TerrainManager::Instance();
    // Comes first, because the manager's lists and tree hold bare pointers to the element and its
    // bounds. An element that was never registered is simply not found.
    manager->Unregister(this);
    // The sampler plays the archetype's model, so it goes before the release below, which may
    // delete the archetype.
    animationSampler.reset();
    if (archetype != nullptr)
        manager->ReleaseArchetype(archetype);
}

void TerrainElement::Serialize(Serializer& serializer, const char* name)
{
    SerializeElementGroup(serializer, name);
}

bool TerrainElement::SerializeElementGroup(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("TerrainElement", name);
    const bool present = SerializeProperties(serializer, name);
    serializer.EndGroup();
    return present;
}

bool TerrainElement::SerializeProperties(Serializer& serializer, const char* name)
{
    // Read before the rest, so that an element left out at this level returns without taking an
    // archetype or registering.
    serializer.SerializeInt("Upgrades", upgrades);
    if (!TerrainConditions::IsElementPresent(name, upgrades))
        return false;
    Vector3 position = transform.GetTranslation();
    Quaternion rotation;
    // The transform holds rotation and translation only; the scale is stored apart and joins in
    // UpdateTransform.
    rotation.FromMatrix3(transform.GetRotation());
    serializer.SerializeVector3("Position", position);
    serializer.SerializeQuaternion("Rotation", rotation);
    serializer.SerializeVector3("Scaling", scale);
    String archetypeName = archetype != nullptr ? archetype->GetName() : String();
    serializer.SetOptions("filename", "");
    serializer.SerializeString("Archetype", archetypeName);
    serializer.SerializeString("LODoverride", lodOverride);
    // Writing stops here and leaves the element as it was; only reading binds and places it.
    if (serializer.IsReading())
        Bind(StripArchetypeName(archetypeName), position, rotation);
    return true;
}

String TerrainElement::StripArchetypeName(const String& name)
{
    // The folder goes before the extension, so a dot in a folder name does no harm:
    // "a.b\House.sn2" becomes "House.sn2", then "House". Only the last dot counts, so
    // "House.old.sn2" gives "House.old".
    std::string text = name.CStr();
    const size_t slash = text.rfind('\\');
    if (slash != std::string::npos && slash != 0)
        text.erase(0, slash + 1);
    const size_t dot = text.rfind('.');
    if (dot != std::string::npos)
        text.erase(dot);
    return String(text.c_str());
}

void TerrainElement::Bind(const String& archetypeName, const Vector3& position, const Quaternion& rotation)
{
    TerrainManager* manager = TerrainManager::Instance();
    // Reading the same name again keeps the archetype and the one reference held on it. With no
    // archetype yet this is false, whatever the name.
    const bool same = archetype != nullptr && archetype->GetName().EqualsNoCase(archetypeName.CStr());
    if (!same) {
        if (archetype != nullptr)
            Debug::Print("Replacing archetype '%s' with '%s'!\n", archetype->GetName().CStr(), archetypeName.CStr());
        TerrainArchetype* old = archetype;
        // FindArchetype adds the reference that the destructor or a later Bind gives back. It may
        // answer null; the element is then still placed and registered, with empty bounds.
        SetArchetype(manager->FindArchetype(archetypeName.CStr()));
        // Released only now, after SetArchetype has let go of the old meshes and sampler, because
        // the release may delete them with their archetype.
        if (old != nullptr)
            manager->ReleaseArchetype(old);
    }
    Matrix3 turn;
    rotation.ToMatrix3(turn);
    Matrix4 placed;
    placed.SetRotation(turn);
    placed.SetTranslation(position.x, position.y, position.z);
    SetTransform(placed);
    // A step of 0 places the element without moving its animation on. It has to precede
    // AdjustLodDistances, which reads the new bounding radius.
    UpdateTransform(0.0f);
    // With the same archetype the entries already contain the radius, and a second call would add
    // it twice.
    if (!same)
        AdjustLodDistances();
    RegisterWithManager();
}

void TerrainElement::RegisterWithManager()
{
    TerrainManager::Instance()->Register(this, registered);
    registered = true;
}

void TerrainElement::SetBounds(const AABB& box)
{
    bounds = box;
    Sphere::FromBox(bounds, boundingSphere);
}

void TerrainElement::RebindArchetype()
{
    // The pointer stays the same, so no reference is taken or given back. The call matters because
    // the archetype is loaded by now, and it empties the entries, so the radius added below counts
    // once.
    SetArchetype(archetype);
    // Forces UpdateTransform past its early return; a static element would otherwise keep the
    // bounds it had before the archetype was loaded.
    transformChanged = true;
    UpdateTransform(0.0f);
    AdjustLodDistances();
    RegisterWithManager();
}

bool TerrainElement::HasLoadedArchetype() const
{
    return archetype != nullptr && archetype->GetLoadState() == TerrainArchetype::Loaded;
}

void TerrainElement::SetArchetype(TerrainArchetype* newArchetype)
{
    // The meshes belong to the old archetype, so every pointer to them is dropped before the new
    // one is taken, even if that is null or not loaded yet.
    lodIndex = 0;
    currentMesh = nullptr;
    fadingMesh = nullptr;
    lods = {};
    // A sampler plays the model of the archetype that made it.
    animationSampler.reset();
    archetype = newArchetype;
    if (!HasLoadedArchetype())
        return;
    archetype->ApplyTo(*this);
    // Archetype 5 gives 0x80050000. Twelve bits hold the id, so 4097 shares the bits of 1, which
    // affects only the grouping in the draw order. A sector starts from 0 and so sorts ahead of
    // everything else.
    sortKey = IsSector() ? 0 : NotSectorBit | (uint32_t(archetype->GetId()) & ArchetypeMask) << ArchetypeShift;
    if (animationType == SwayingAnimation)
        time = RandomFloat() * SwayPhaseSpread;
    // ApplyTo made the sampler of the archetype's model.
    if (animationType == ModelAnimation) {
        if (animationSampler != nullptr && animationSampler->GetTrackerCount() > 0) {
            Anim::AnimationTracker* tracker = animationSampler->GetTracker(0);
            tracker->SetSpeed(1.0f);
            tracker->SetLoopCount(0); // for ever
            tracker->Start(0.0f);
        }
    }
}

void TerrainElement::AdjustLodDistances()
{
    for (LodEntry& entry : lods) {
        // An entry at 0 stays there. With a radius of 5, a distance of 40 becomes 45 and its
        // square 2025; the square must follow, because SelectLod compares nothing else.
        if (entry.distance > 0.0f) {
            entry.distance += boundingSphere.radius;
            entry.distanceSquared = entry.distance * entry.distance;
        }
    }
}

void TerrainElement::SetScale(const Vector3& newScale)
{
    scale = newScale;
    transformChanged = true;
}

void TerrainElement::UpdateTransform(float dt)
{
    // Only a static element without a sampler may skip the work; swaying and animated ones change
    // with time even when nobody moved them.
    if (!transformChanged && animationSampler == nullptr && animationType == StaticAnimation)
        return;
    worldMatrix = transform;
    // The call to Update also advances the animation, so it must run once per step. When it
    // answers false the plain transform stands.
    if (archetype != nullptr && animationSampler != nullptr && animationSampler->Update(dt)) {
        Matrix4 bone;
        animationSampler->GetBoneMatrix(archetype->GetLodBone(), bone);
        // The left factor applies first: the bone moves the model within its own space, then the
        // element's transform places it.
        worldMatrix = bone * worldMatrix;
    }
    // The scale goes into the render matrix alone. Collision shapes and UpdateBounds receive
    // worldMatrix and scale separately, and a scaled world matrix would count it twice.
    renderMatrix = Matrix4::Scaling(scale.x, scale.y, scale.z) * worldMatrix;
    if (animationType == SwayingAnimation) {
        // x shifts with height: the element leans to and fro.
        const float angle = time * SwayPhaseSpeed;
        // Only the drawn matrix leans; bounds and collision shapes come from worldMatrix and stand
        // still.
        renderMatrix.m[4] = std::sin(angle * std::cos(angle) * 0.5f) * SwayLean;
    }
    UpdateBounds();
    transformChanged = false;
}

void TerrainElement::UpdateBounds()
{
    // Without an archetype the box stays empty, and the manager keeps such an element out of its
    // quadtree.
    bounds.Reset();
    if (archetype != nullptr) {
        for (int i = 0; i < archetype->GetPrimitiveCount(); ++i)
            archetype->GetPrimitive(i, worldMatrix, scale)->ExtendBounds(bounds);
    }
    // The model's box counts only when there are meshes to draw; otherwise the collision shapes
    // alone set the bounds.
    if (HasLoadedArchetype() && archetype->GetLodMeshCount() > 0) {
        Vector3 corners[8];
        // All eight corners are needed once the element is turned: a cube reaching 1 each way,
        // turned 45 degrees about y, reaches about 1.41 in x, which two opposite corners alone
        // could miss.
        archetype->GetBounds().GetCorners(corners);
        for (const Vector3& corner : corners) {
            Vector3 placed;
            worldMatrix.TransformPoint(placed, Vector3(corner.x * scale.x, corner.y * scale.y, corner.z * scale.z));
            bounds.Extend(placed);
        }
    }
    Sphere::FromBox(bounds, boundingSphere);
}

void TerrainElement::Update(float dt)
{
    time += dt;
    UpdateTransform(dt);
    // Clears just the bits set again below; the distance bits from SelectLod and the archetype
    // bits from SetArchetype must stay.
    sortKey &= ~(StampBit | LodBits);
    if (crossFadeRemaining > 0.0f) {
        crossFadeRemaining -= dt;
        // With 0.1 seconds left and a step of 0.125 the rest would be negative; it ends at 0 and
        // the old mesh is let go.
        if (crossFadeRemaining < 0.0f) {
            crossFadeRemaining = 0.0f;
            fadingMesh = nullptr;
        }
    }
    if (HasLoadedArchetype()) {
        // Decides the list in CullElement: water, a running cross-fade or an alpha other than 1
        // sends any element but a sector to the blended list.
        needsBlending = archetype->IsWater() || crossFadeRemaining > 0.0f || FloatsDiffer(alpha, 1.0f);
        if (archetype->IsStamp())
            sortKey |= StampBit;
    } else {
        needsBlending = FloatsDiffer(alpha, 1.0f);
    }
    // Sectors leave these bits clear, so they sort by distance alone. Level 2 sets 0x20000000;
    // level 4 wraps to 0, which changes only the draw order.
    if (!IsSector())
        sortKey |= (uint32_t(lodIndex) & 3u) << LodShift;
}

void TerrainElement::AddLod(float distance, Mesh* mesh)
{
    lods.push_back(LodEntry { distance, distance * distance, mesh });
    // The new entry is current by index only; nothing is drawn until SetLod or CrossFadeToLod
    // picks a mesh.
    lodIndex = GetLodCount() - 1;
    currentMesh = nullptr;
    fadingMesh = nullptr;
}

Mesh* TerrainElement::GetFirstLodMesh() const
{
    for (const LodEntry& entry : lods) {
        if (entry.mesh != nullptr)
            return entry.mesh;
    }
    return nullptr;
}

void TerrainElement::SetLod(int index)
{
    // Takes 0 up to the entry count. The count itself is SelectLod's answer beyond the last
    // distance and shows no mesh.
    lodIndex = index;
    currentMesh = index < GetLodCount() ? lods[size_t(index)].mesh : nullptr;
    fadingMesh = nullptr;
    crossFadeRemaining = 0.0f;
}

void TerrainElement::CrossFadeToLod(int from, int to)
{
    // SelectLod asks every frame, so an unchanged level must leave a running fade alone; otherwise
    // its time would start over each frame and never end.
    if (from == to)
        return;
    lodIndex = to;
    currentMesh = to >= 0 && to < GetLodCount() ? lods[size_t(to)].mesh : nullptr;
    // A change in the middle of a fade starts from the level current until now; the mesh that was
    // still fading is dropped.
    fadingMesh = from >= 0 && from < GetLodCount() ? lods[size_t(from)].mesh : nullptr;
    crossFadeRemaining = crossFadeDuration;
}

void TerrainElement::SelectLod(const Vector3& cameraPosition, bool immediate)
{
    distanceSquared = (cameraPosition - boundingSphere.centre).LengthSquared();
    // The entries must ascend in distance. With 0, 45 and 105, a camera 50 away (2500) gets entry
    // 2, since 2500 is above 2025 and below 11025; at 120 no entry fits and the index stays 3, the
    // count.
    int index = GetLodCount();
    for (int i = 0; i < GetLodCount(); ++i) {
        if (distanceSquared <= lods[size_t(i)].distanceSquared) {
            index = i;
            break;
        }
    }
    if (immediate)
        SetLod(index);
    else
        CrossFadeToLod(lodIndex, index);
    // An element that has just passed its last distance stays listed until its old mesh has faded
    // out.
    if (crossFadeRemaining > 0.0f)
        farCulled = false;
    else if (!lods.empty())
        farCulled = lodIndex >= GetLodCount();
    else
        farCulled = distanceSquared > FarDistanceSquared;
    UpdateDistanceBits();
}

void TerrainElement::UpdateDistanceBits()
{
    uint32_t distance = 0;
    // Clamped before the conversion, since a float too large for the integer has no defined
    // result. Beyond about 256 units all distances share the value 65535.
    if (distanceSquared >= float(DistanceBits))
        distance = DistanceBits;
    else if (distanceSquared > 0.0f)
        distance = uint32_t(distanceSquared);
    // Stamps lie on the ground and are drawn over one another: farthest
    // first.
    if (archetype != nullptr && archetype->IsStamp())
        distance = DistanceBits - distance;
    sortKey = (sortKey & ~DistanceBits) | distance;
}

void TerrainElement::RenderPass(TerrainRenderState& renderState)
{
    if (!visible || !HasLoadedArchetype() || (currentMesh == nullptr && fadingMesh == nullptr)
        || FloatsEqual(alpha, 0.0f))
        return;
    GraphicsManager::Instance()->SetMatrix(renderMatrix, MatrixStack::World);
    renderState.SetArchetype(*archetype);
    renderState.SetAlpha(alpha);
    renderState.SetTime(time);
    // Runs from 1 when the fade starts down to 0 at its end.
    const float c = crossFadeRemaining / crossFadeDuration;
    if (c > 0.0f && renderState.CanCrossFade()) {
        if (currentMesh == nullptr) {
            // No new mesh: the old one fades out to nothing. The next branch is the reverse, a
            // mesh fading in from nothing.
            DrawMesh(renderState, *fadingMesh, c, true);
        } else if (fadingMesh == nullptr) {
            DrawMesh(renderState, *currentMesh, 1.0f - c, true);
        } else if (c <= 0.5f) {
            // The new mesh stands solid while the old one fades out over it.
            DrawMesh(renderState, *currentMesh, 1.0f, true);
            // At c = 0.25 the old mesh is at 0.5. One of the two meshes is solid throughout, so
            // the background never shows through the change.
            DrawMesh(renderState, *fadingMesh, 2.0f * c, transparent);
        } else {
            // First half: at c = 0.75 the old mesh is still solid and the new one is at 0.5 over
            // it. At c = 0.5 both are full, so the change of roles is not seen.
            DrawMesh(renderState, *fadingMesh, 1.0f, true);
            DrawMesh(renderState, *currentMesh, (1.0f - c) * 2.0f, transparent);
        }
        return;
    }
    // Also reached during a fade when the render state cannot cross-fade; the new mesh then
    // appears at once.
    if (currentMesh != nullptr)
        DrawMesh(renderState, *currentMesh, 1.0f, true);
}

void TerrainElement::DrawMesh(TerrainRenderState& renderState, Mesh& mesh, float fade, bool depthWrite)
{
    renderState.SetFade(fade, depthWrite);
    renderState.Apply();
    mesh.Render();
}

void TerrainElement::Render()
{
    // Passes no projected shadow, unlike the manager's lists.
    TerrainRenderState renderState(TerrainManager::Instance()->GetLightingMode(), nullptr);
    RenderPass(renderState);
    renderState.End();
}

void TerrainElement::RenderGeometry()
{
    // Entry 0 carries no mesh, so 1 is the finest level. No material or fade is set here, so
    // whatever would need blending is left out.
    if (!visible || !IsSector() || lodIndex != 1 || !HasLoadedArchetype() || archetype->IsTransparent()
        || currentMesh == nullptr || FloatsEqual(alpha, 0.0f) || crossFadeRemaining > 0.0f)
        return;
    GraphicsManager::Instance()->SetMatrix(renderMatrix, MatrixStack::World);
    currentMesh->RenderGeometry();
}

void TerrainElement::ResetStatus()
{
    archetype = nullptr;
    transparent = false;
    frameStamp = -1;
    queryStamp = -1;
    bounds.Reset();
    lods = {};
    lodIndex = 0;
    currentMesh = nullptr;
    fadingMesh = nullptr;
    crossFadeRemaining = 0.0f;
    animationSampler.reset();
}

template <class Test> bool TerrainElement::AnyPrimitive(Test test) const
{
    for (int i = 0; i < archetype->GetPrimitiveCount(); ++i) {
        // The shape is shared between elements and placed by GetPrimitive, so it has to be asked
        // right away, before it is placed for another.
        if (test(*archetype->GetPrimitive(i, worldMatrix, scale)))
            return true;
    }
    return false;
}

template <class Collide>
bool TerrainElement::AppendContacts(std::vector<CollisionContact>& contacts, Collide collide) const
{
    bool found = false;
    for (int i = 0; i < archetype->GetPrimitiveCount(); ++i) {
        CollisionContact contact;
        // Goes on after a hit, unlike AnyPrimitive, and adds to whatever the caller's list already
        // holds.
        if (collide(*archetype->GetPrimitive(i, worldMatrix, scale), contact)) {
            contacts.push_back(contact);
            found = true;
        }
    }
    return found;
}

bool TerrainElement::IntersectsSphere(const Sphere& sphere) const
{
    // The null test must stay first, since AnyPrimitive uses the archetype unchecked. The bounds
    // test then spares placing the shapes for a sphere that is nowhere near.
    return archetype != nullptr && sphere.Intersects(bounds)
        && AnyPrimitive([&sphere](CollisionPrimitive& shape) { return shape.IntersectsSphere(sphere); });
}

bool TerrainElement::IntersectsRay(const Ray& ray) const
{
    return archetype != nullptr && bounds.IntersectsRay(ray)
        && AnyPrimitive([&ray](CollisionPrimitive& shape) { return shape.IntersectsRay(ray); });
}

bool TerrainElement::IntersectsBox(const OrientedBox& box) const
{
    return archetype != nullptr && box.Intersects(bounds)
        && AnyPrimitive([&box](CollisionPrimitive& shape) { return shape.IntersectsBox(box); });
}

bool TerrainElement::ContainsPoint(const Vector3& point) const
{
    return archetype != nullptr && bounds.Contains(point)
        && AnyPrimitive([&point](CollisionPrimitive& shape) { return shape.ContainsPoint(point); });
}

bool TerrainElement::CollideSphere(const Sphere& sphere, std::vector<CollisionContact>& contacts) const
{
    return archetype != nullptr && sphere.Intersects(bounds)
        && AppendContacts(contacts, [&sphere](CollisionPrimitive& shape, CollisionContact& contact) {
               return shape.CollideSphere(sphere, contact);
           });
}

bool TerrainElement::CollideShape(const Capsule2D& capsule, std::vector<CollisionContact>& contacts) const
{
    // Has no bounds test before it, so every shape is placed and asked.
    return archetype != nullptr
        && AppendContacts(contacts, [&capsule](CollisionPrimitive& shape, CollisionContact& contact) {
               return shape.CollideShape(capsule, contact);
           });
}

bool TerrainElement::IntersectRay(const Ray& ray, CollisionContact& hit) const
{
    if (archetype == nullptr || !bounds.IntersectsRay(ray))
        return false;
    // Written even if nothing is hit, so the caller must go by the result and not by hit. Entries
    // at this depth or deeper do not count.
    hit.depth = NoHitDepth;
    bool found = false;
    for (int i = 0; i < archetype->GetPrimitiveCount(); ++i) {
        CollisionContact contact;
        // Shapes entered at 12, 7 and 9 leave 7; on a tie the earlier shape stays.
        if (archetype->GetPrimitive(i, worldMatrix, scale)->IntersectRay(ray, contact) && contact.depth < hit.depth) {
            hit = contact;
            found = true;
        }
    }
    return found;
}
