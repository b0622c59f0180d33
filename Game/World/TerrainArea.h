// TerrainArea: invisible walls along a closed polygon of way points, which
// keep the avatar and the horses out of (or inside) a part of the level.
// Each side, from a point to the next and from the last back to the first,
// is a wall 200 units high, centred on the points' height. The walls are
// one-sided: they stop what comes from their front, and "Reverse Winding"
// turns every front round.
//
// Contract:
// - An area has no archetype and draws nothing; its bounds enclose every
//   way point from 1000 below to 1000 above.
// - Only walls block spheres: a contact whose normal points up or down
//   (y above 0.1) is dropped, and the normal of a kept one is flattened.
// - The editor moves, inserts and removes way points; an area keeps at
//   least three. A way-point count read from settings is kept within
//   0..MaxWayPoints, with a log line.
// - Reading the settings registers the area with the terrain manager.
// - Main thread only.
#pragma once

#include "Game/World/IWayPointPath.h"
#include "Library/World/TerrainElement.h"

#include <vector>

class TerrainArea : public TerrainElement, public IWayPointPath
{
public:
    // Half the height of a wall.
    static constexpr float WallHalfHeight = 100.0f;
    // The bounds reach this far above and below every point.
    static constexpr float BoundsHeight = 1000.0f;
    static constexpr int MinWayPoints = 3;
    static constexpr int MaxWayPoints = 1024;
    // A contact whose normal's y lies above this is a floor, not a wall.
    static constexpr float MaxWallNormalY = 0.1f;
    // The edge capsules that stop walking shapes.
    static constexpr float EdgeRadius = 0.25f;

    TerrainArea();

    const char* GetClassName() const override { return "TerrainArea"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Render() override { }
    void RenderPass(TerrainRenderState&) override { }
    bool IntersectsSphere(const Sphere& sphere) const override;
    bool IntersectsRay(const Ray& ray) const override;
    bool CollideSphere(const Sphere& sphere, std::vector<CollisionContact>& contacts) const override;
    bool CollideShape(const Capsule2D& capsule, std::vector<CollisionContact>& contacts) const override;
    bool IntersectRay(const Ray& ray, CollisionContact& hit) const override;
    void UpdateBounds() override;

    int GetPointCount() const override { return int(wayPoints.size()); }
    Vector3* GetPoint(int index) override { return &wayPoints[size_t(index)]; }
    void SetPoint(int index, const Vector3& point) override;
    void InsertPointAfter(int index) override;
    void RemovePoint(int index) override;
    void RenderDebug() override { }

    bool IsReverseWinding() const { return reverseWinding; }

private:
    // A wall triangle in the order the one-sided tests take it.
    struct Triangle
    {
        Vector3 a;
        Vector3 b;
        Vector3 c;
    };

    // Calls visit with the two triangles of every wall until it answers
    // true; whether one did.
    template <class Visit> bool AnyWallTriangle(Visit visit) const;

    bool reverseWinding = false;
    bool snapToGround = true;
    std::vector<Vector3> wayPoints;
};
