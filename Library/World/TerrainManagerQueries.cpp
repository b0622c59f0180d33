// The terrain manager's questions: the elements near a sphere, picking
// along a ray through the collision-mesh cache, the ground under a point,
// and the trigger volumes holding the tracked object.
#include "Library/World/TerrainManager.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Objects/IPositionable.h"
#include "Library/World/Collision/CollisionMesh.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainSector.h"
#include "Library/World/TerrainTrigger.h"

#include <algorithm>
#include <cstring>

namespace {

// Picked ground meshes file their triangles into this grid.
constexpr int GridCellsX = 4;
// With one cell along y the grid is 4 x 1 x 4, 16 cells in all, divided across the ground but not
// by height.
constexpr int GridCellsY = 1;
constexpr int GridCellsZ = 4;

} // namespace

// The stamp is set before the bounds test, so an element met again in another node is turned down
// at once, whether it passed or failed the first time. Callers must raise queryNumber before each
// traversal, or elements stamped by the previous query would be missed.
bool TerrainManager::TakeForQuery(
    TerrainElement& element, const Quadtree::IIntersectionTester& tester, bool fullyInside)
{
    if (element.GetQueryStamp() == queryNumber)
        return false;
    element.SetQueryStamp(queryNumber);
    return fullyInside || tester.Classify(element.GetBounds(), element.GetBoundingSphere()) != Frustum::Outside;
}

void TerrainManager::QuerySphere(const Sphere& sphere, std::vector<TerrainElement*>& out)
{
    ++queryNumber;
    out.clear(); // the caller's room stays for the next query
    if (quadtreeDirty)
        RebuildQuadtree();
    // The traversal callback has no parameter for a result list, so QueryNode reaches the caller's
    // vector through this member, which is set only while the traversal runs.
    queryResult = &out;
    quadtree.Traverse(Quadtree::SphereTester(sphere), queryHit);
    queryResult = nullptr;
}

void TerrainManager::QueryNode(
    const Quadtree::IIntersectionTester& tester, const Quadtree::Node* node, bool fullyInside)
{
    for (const Quadtree::Item& item : node->items) {
        TerrainElement& element = *ElementOf(item);
        if (TakeForQuery(element, tester, fullyInside) && element.IsVisible())
            queryResult->push_back(&element);
    }
}

void TerrainManager::PickNode(const Quadtree::IIntersectionTester& tester, const Quadtree::Node* node, bool fullyInside)
{
    for (const Quadtree::Item& item : node->items) {
        TerrainElement& element = *ElementOf(item);
        // The sector test comes first because the cast below it relies on it. Visibility is not
        // asked, unlike in QueryNode, so hidden sectors can still be picked.
        if (element.IsSector() && TakeForQuery(element, tester, fullyInside)
            && static_cast<TerrainSector&>(element).IsWalkable())
            pickList.push_back(&element);
    }
}

// Works in two steps: the quadtree gathers candidate sectors by their bounds, then each
// candidate's collision mesh is tested and the nearest hit kept. On a miss colour is black and
// point is zero, but normal keeps what the caller put there.
TerrainElement* TerrainManager::Pick(const Ray& ray, bool firstOnly, Vector3& point, Color* colour, Vector3* normal)
{
    if (colour != nullptr)
        *colour = Color::Black;
    point = Vector3();
    pickList.clear();
    ++queryNumber;
    if (quadtreeDirty)
        RebuildQuadtree();
    quadtree.Traverse(Quadtree::RayTester(ray), pickHit);
    TerrainElement* best = nullptr;
    // Squared distances are never negative, so -1 means no hit yet. With hits at 25, 16 and 16,
    // the second replaces the first and the third is passed over, as a tie keeps the earlier one.
    float bestDistance = -1.0f;
    for (TerrainElement* element : pickList) {
        CollisionMesh* mesh = element->GetFirstLodMesh() != nullptr ? GetCollisionMesh(*element) : nullptr;
        if (mesh == nullptr)
            continue;
        // Elements sharing a mesh share its cache slot, so the transform must be set for each
        // element, even when the mesh was already cached.
        mesh->SetTransform(*element->GetTransform());
        Vector3 local;
        if (!mesh->IntersectRay(ray, firstOnly) || !mesh->GetNearestHitPoint(local))
            continue;
        Vector3 hit;
        element->GetTransform()->TransformPoint(hit, local);
        const float distance = (hit - ray.origin).LengthSquared();
        if (bestDistance >= 0.0f && distance >= bestDistance)
            continue;
        best = element;
        point = hit;
        bestDistance = distance;
        if (colour != nullptr)
            mesh->GetNearestHitColor(*colour);
        if (normal != nullptr && !mesh->GetNearestHitNormal(*normal))
            mesh->GetNearestHitFaceNormal(*normal);
    }
    return best;
}

// Slots are looked up by mesh, and wanted must not be null; Pick checks that first. The cache
// keeps ownership, and a later call may bind the returned object to another mesh, so use it before
// asking for the next.
CollisionMesh* TerrainManager::GetCollisionMesh(const TerrainElement& element)
{
    if (collisionCache[0].mesh == nullptr)
        return nullptr; // not started
    Mesh* wanted = element.GetFirstLodMesh();
    CacheSlot* slot = std::find_if(std::begin(collisionCache), std::end(collisionCache),
        [wanted](const CacheSlot& cached) { return cached.mesh->GetMesh() == wanted; });
    if (slot == std::end(collisionCache)) {
        // The first of the slots used longest ago.
        slot = std::min_element(std::begin(collisionCache), std::end(collisionCache),
            [](const CacheSlot& a, const CacheSlot& b) { return a.lastFrame < b.lastFrame; });
        if (slot->mesh->IsBound())
            slot->mesh->Clear();
        slot->mesh->SetMesh(wanted, *element.GetTransform());
        slot->mesh->BuildGrid(GridCellsX, GridCellsY, GridCellsZ);
    }
    // Slots start at -1, below every frame number counted from 0, so unused ones are filled before
    // a used one is replaced.
    slot->lastFrame = frameNumber;
    return slot->mesh.get();
}

const Mesh* TerrainManager::GetCachedMesh(int slot) const
{
    const CollisionMesh* mesh = collisionCache[slot].mesh.get();
    return mesh != nullptr ? mesh->GetMesh() : nullptr;
}

float TerrainManager::GetGroundHeight(float x, float z)
{
    float height = NoGroundHeight;
    GetGroundInfo(x, z, height, nullptr, nullptr);
    return height;
}

TerrainSector* TerrainManager::GetGroundInfo(float x, float z, float& height, Color* colour, Vector3* normal)
{
    height = NoGroundHeight;
    // Pick leaves the normal alone on a miss, so the upward default has to be set beforehand.
    if (normal != nullptr)
        *normal = Vector3(0.0f, 1.0f, 0.0f);
    // The ray runs from y = 1000 down to y = -1000; ground outside that span is not found.
    const Ray down(Vector3(x, GroundRayTop, z), Vector3(0.0f, -1.0f, 0.0f), GroundRayLength);
    Vector3 point;
    TerrainElement* hit = Pick(down, true, point, colour, normal);
    if (hit != nullptr)
        height = point.y;
    // Only walkable sectors are picked.
    return static_cast<TerrainSector*>(hit);
}

// Triggers.

void TerrainManager::UpdateTriggers(float dt, IPositionable* tracked)
{
    activeTriggers.clear();
    const Vector3 position = tracked != nullptr ? tracked->GetTransform()->GetTranslation() : Vector3();
    for (TerrainTrigger* trigger : triggers) {
        if (!trigger->IsVisible() || !trigger->IsTrigger())
            continue;
        // Without a tracked object the zero position is never tested, and each trigger reached
        // here is marked as not inside.
        const bool inside = tracked != nullptr && trigger->ContainsPoint(position);
        trigger->SetInside(inside);
        if (inside) {
            trigger->SetTrackedObject(tracked);
            activeTriggers.push_back(trigger);
        }
    }
    // A second loop, so the active list is complete before the first trigger updates.
    for (TerrainTrigger* trigger : triggers)
        trigger->Update(dt);
}

TerrainTrigger* TerrainManager::FindActiveTrigger(const char* name) const
{
    for (TerrainTrigger* trigger : activeTriggers) {
        // Unnamed triggers are skipped before strcmp, and among equal names the first in the list
        // wins.
        if (trigger->GetName() != nullptr && std::strcmp(trigger->GetName(), name) == 0)
            return trigger;
    }
    return nullptr;
}

bool TerrainManager::CallIfTriggerActive(
    float value, const char* name, const TriggerDelegate& delegate, void* userData)
{
    TerrainTrigger* trigger = FindActiveTrigger(name);
    if (trigger != nullptr)
        delegate(value, trigger, userData);
    return trigger != nullptr;
}
