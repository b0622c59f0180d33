#include "Library/Core/Math/Frustum.h"

#include <algorithm>
#include <cstdio>

#include "Library/Core/Math/Sphere.h"

namespace {

// Column k of m as plane coefficients.
Vector4 Column(const Matrix4& m, int k)
{
    return { m.m[k], m.m[k + 4], m.m[k + 8], m.m[k + 12] };
}

Plane ToPlane(const Vector4& v)
{
    return { v.x, v.y, v.z, v.w };
}

// The largest and the smallest signed distance of the eight corners of box,
// picked per axis. Summed in the order of Plane::SignedDistance, so in floats
// they are exactly the largest and smallest of what the corners would give.
struct CornerDistances
{
    float farthest;
    float nearest;

    CornerDistances(const Plane& plane, const AABB& box)
    {
        const Vector3& n = plane.GetNormal();
        const float x0 = n.x * box.min.x, x1 = n.x * box.max.x;
        const float y0 = n.y * box.min.y, y1 = n.y * box.max.y;
        const float z0 = n.z * box.min.z, z1 = n.z * box.max.z;
        farthest = std::max(x0, x1) + std::max(y0, y1) + std::max(z0, z1) + plane.GetDistance();
        nearest = std::min(x0, x1) + std::min(y0, y1) + std::min(z0, z1) + plane.GetDistance();
    }
};

} // namespace

Frustum::Frustum()
    : planes { { 1, 0, 0, 1 }, { -1, 0, 0, 1 }, { 0, 1, 0, 1 }, { 0, -1, 0, 1 }, { 0, 0, 1, 1 }, { 0, 0, -1, 1 } }
{
}

void Frustum::Set(const Matrix4& viewProjection)
{
    const Vector4 w = Column(viewProjection, 3);
    planes[Left] = ToPlane(w + Column(viewProjection, 0));
    planes[Right] = ToPlane(w - Column(viewProjection, 0));
    planes[Top] = ToPlane(w - Column(viewProjection, 1));
    planes[Bottom] = ToPlane(w + Column(viewProjection, 1));
    planes[Near] = NearPlane(viewProjection);
    planes[Far] = FarPlane(viewProjection);
}

Plane Frustum::NearPlane(const Matrix4& viewProjection)
{
    return ToPlane(Column(viewProjection, 3) + Column(viewProjection, 2));
}

Plane Frustum::FarPlane(const Matrix4& viewProjection)
{
    return ToPlane(Column(viewProjection, 3) - Column(viewProjection, 2));
}

void Frustum::Print(const char* title) const
{
    static const char* const labels[PlaneCount] = { "Left: ", "Right: ", "Top: ", "Bottom: ", "Near: ", "Far: " };
    std::fputs(title, stdout);
    for (int i = 0; i < PlaneCount; ++i) {
        planes[i].Print(labels[i]);
    }
}

void Frustum::Normalize()
{
    for (Plane& plane : planes) {
        plane.Normalize();
    }
}

int Frustum::Classify(const Sphere& s) const
{
    bool cut = false;
    for (const Plane& plane : planes) {
        const int side = plane.ClassifySphere(s);
        if (side == Plane::Behind) {
            return Outside;
        }
        cut = cut || side == Plane::On;
    }
    return cut ? Cut : Inside;
}

int Frustum::Classify(const AABB& box) const
{
    // Only the two extreme corners per plane matter: all eight corners are
    // behind when the farthest one is, and some corner is behind when the
    // nearest one is.
    bool cut = false;
    for (const Plane& plane : planes) {
        const CornerDistances corners(plane, box);
        if (corners.farthest < 0.0f) {
            return Outside;
        }
        cut = cut || corners.nearest < 0.0f;
    }
    return cut ? Cut : Inside;
}
