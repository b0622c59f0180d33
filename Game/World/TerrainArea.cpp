/*
 * Treats a closed loop of way points as upright walls and tests rays, spheres and capsules against
 * them. The ray and sphere tests share AnyWallTriangle, which builds two triangles per wall on the
 * fly, while CollideShape works on the walls as flat capsules in the xz plane. The sphere and
 * capsule tests first check the stored bounds, so these must match the way points: UpdateBounds
 * rebuilds them, and the point-editing methods only set transformChanged.
 */
#include "Game/World/TerrainArea.h"

#include "Game/World/WayPointList.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/World/Collision/TriangleCollision.h"
#include "Library/World/TerrainManager.h"

namespace {

GameElementFactory::Registrar<TerrainArea> registerTerrainArea("TerrainArea");

// Where IntersectRay's search for the nearest hit starts.
constexpr float NoHitValue = 100000.0f;
// A wall shorter than this in the ground plane has no direction.
constexpr float MinWallLength = 1e-4f;

Vector3 Raised(const Vector3& p, float h)
{
    return Vector3(p.x, p.y + h, p.z);
}

} // namespace

// Three points already form a closed loop, a right triangle with sides of 1 along x and z.
TerrainArea::TerrainArea()
    : wayPoints { Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 1.0f) }
{
}

void TerrainArea::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("TerrainArea", name);
    serializer.SerializeBool("Reverse Winding", reverseWinding);
    serializer.SerializeBool("Snap to ground", snapToGround);
    SerializeWayPoints(serializer, GetClassName(), name, wayPoints, MaxWayPoints);
    serializer.EndGroup();
    if (!serializer.IsReading())
        return;
    transformChanged = true;
    UpdateBounds();
    RegisterWithManager();
}

// Calls visit for the wall triangles until it returns true, and returns whether it did. Visitors
// that need to see them all return false each time.
template <class Visit> bool TerrainArea::AnyWallTriangle(Visit visit) const
{
    const size_t count = wayPoints.size();
    for (size_t k = 0; k < count; ++k) {
        // The first wall runs from the last point to the first and closes the loop: points 0, 1, 2
        // give the walls 2-0, 0-1 and 1-2.
        const Vector3& a = wayPoints[k == 0 ? count - 1 : k - 1];
        const Vector3& b = wayPoints[k];
        const Vector3 aLow = Raised(a, -WallHalfHeight);
        const Vector3 aHigh = Raised(a, WallHalfHeight);
        const Vector3 bLow = Raised(b, -WallHalfHeight);
        const Vector3 bHigh = Raised(b, WallHalfHeight);
        // The corners (c0, c1, c2) of each triangle go to the one-sided
        // tests as (c0, c2, c1).
        const Triangle first = reverseWinding ? Triangle { bLow, aHigh, aLow } : Triangle { aLow, aHigh, bLow };
        const Triangle second = reverseWinding ? Triangle { bLow, bHigh, aHigh } : Triangle { aHigh, bHigh, bLow };
        if (visit(first) || visit(second))
            return true;
    }
    return false;
}

bool TerrainArea::IntersectsRay(const Ray& ray) const
{
    return AnyWallTriangle([&ray](const Triangle& wall) {
        float t;
        // The weights are required by the call but not used here.
        float weightB;
        float weightA;
        // Hits exactly at the start or the end of the ray do not count.
        return IntersectRayTriangle(ray, wall.a, wall.b, wall.c, t, weightB, weightA) && t > 0.0f && t < ray.length;
    });
}

bool TerrainArea::IntersectRay(const Ray& ray, CollisionContact& hit) const
{
    float best = NoHitValue;
    AnyWallTriangle([&](const Triangle& wall) {
        CollisionContact entry;
        // Only a nearer entry overwrites hit, so without one the caller's contact stays unchanged.
        // Entries at a depth of NoHitValue or more are ignored.
        if (EnterTriangle(ray, wall.a, wall.b, wall.c, entry) && entry.depth < best) {
            best = entry.depth;
            hit = entry;
        }
        return false;
    });
    return best < NoHitValue;
}

bool TerrainArea::IntersectsSphere(const Sphere& sphere) const
{
    // The box test comes first and spares the triangle tests for spheres well away from the area.
    return sphere.Intersects(GetBounds()) && AnyWallTriangle([&sphere](const Triangle& wall) {
        float depth;
        Vector3 point;
        Vector3 normal;
        return CollideSphereTriangle(sphere, wall.a, wall.b, wall.c, depth, point, normal);
    });
}

bool TerrainArea::CollideSphere(const Sphere& sphere, std::vector<CollisionContact>& contacts) const
{
    if (!sphere.Intersects(GetBounds()))
        return false;
    bool found = false;
    AnyWallTriangle([&](const Triangle& wall) {
        CollisionContact contact;
        if (CollideSphereTriangle(sphere, wall.a, wall.b, wall.c, contact.depth, contact.point, contact.normal)
            && contact.normal.y <= MaxWallNormalY) {
            // Flattened so that the wall pushes sideways only. The normal is not made unit length
            // again, and the depth stays as measured.
            contact.normal.y = 0.0f;
            contacts.push_back(contact);
            found = true;
        }
        return false;
    });
    return found;
}

// Way point heights and the winding play no part in the wall test itself, so a capsule is pushed
// from either side. Contacts are appended, and those already in the list stay.
bool TerrainArea::CollideShape(const Capsule2D& capsule, std::vector<CollisionContact>& contacts) const
{
    Sphere reach;
    capsule.GetBoundingSphere(reach, 0.0f);
    if (!reach.Intersects(GetBounds()))
        return false;
    bool found = false;
    const size_t count = wayPoints.size();
    for (size_t k = 0; k < count; ++k) {
        const Vector3& a = wayPoints[k == 0 ? count - 1 : k - 1];
        const Vector3& b = wayPoints[k];
        Vector2 along(b.x - a.x, b.z - a.z);
        const float length = along.Length();
        // Neighbouring points that coincide, or stand one above the other, would otherwise lead to
        // a division by zero or nearly zero below.
        if (length < MinWallLength)
            continue;
        // Centre, unit direction, half length and radius: a wall from (0, 0) to (10, 0) becomes
        // centre (5, 0), direction (1, 0) and half length 5.
        const Capsule2D edge(
            Vector2((a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f), along / length, length * 0.5f, EdgeRadius);
        Vector3 push;
        if (edge.IntersectsCapsule(capsule, push)) {
            contacts.push_back(
                CollisionContact { Vector3(), Vector3(push.x, 0.0f, push.z), Vector2(push.x, push.z).Length() });
            found = true;
        }
    }
    return found;
}

void TerrainArea::UpdateBounds()
{
    AABB box;
    for (const Vector3& point : wayPoints) {
        // The box takes its height from BoundsHeight alone and not from the points, so its
        // vertical range is the same for any ground level.
        box.Extend(Vector3(point.x, BoundsHeight, point.z));
        box.Extend(Vector3(point.x, -BoundsHeight, point.z));
    }
    SetBounds(box);
}

void TerrainArea::SetPoint(int index, const Vector3& point)
{
    Vector3& kept = wayPoints[size_t(index)];
    kept = point;
    // Without snapping the given height is kept.
    if (snapToGround)
        kept.y = TerrainManager::Instance()->GetGroundHeight(point.x, point.z);
    transformChanged = true;
}

void TerrainArea::InsertPointAfter(int index)
{
    InsertWayPointAfter(wayPoints, index);
    transformChanged = true;
}

void TerrainArea::RemovePoint(int index)
{
    // Ignores the request when it would leave fewer than MinWayPoints, so the loop keeps its
    // shape.
    if (GetPointCount() <= MinWayPoints)
        return;
    wayPoints.erase(wayPoints.begin() + index);
    transformChanged = true;
}
