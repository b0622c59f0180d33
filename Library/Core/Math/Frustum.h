// Frustum: the view volume for culling, six planes with their normals
// pointing inwards, in the order Left, Right, Top, Bottom, Near, Far. Built
// from the product view * projection (view first, row vectors); the planes
// are not normalised until Normalize is called, which sphere tests need.
//
// Classification answers Inside, Cut or Outside. A box is Outside only when
// all its corners lie behind one single plane, so a box near a frustum's
// corner may be called Cut although it is outside: callers draw it.
#pragma once

#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Plane.h"

class Sphere;

class Frustum
{
public:
    enum PlaneIndex
    {
        Left,
        Right,
        Top,
        Bottom,
        Near,
        Far,
        PlaneCount
    };

    // Classify answers.
    static constexpr int Inside = 0;
    static constexpr int Cut = 1;
    static constexpr int Outside = 2;

    // The cube [-1, 1]^3.
    Frustum();
    explicit Frustum(const Matrix4& viewProjection) { Set(viewProjection); }

    void Set(const Matrix4& viewProjection);
    // The Near and Far planes that Set builds from this matrix.
    static Plane NearPlane(const Matrix4& viewProjection);
    static Plane FarPlane(const Matrix4& viewProjection);
    void Normalize();
    const Plane& GetPlane(PlaneIndex index) const { return planes[index]; }

    int Classify(const Sphere& s) const;
    int Classify(const AABB& box) const;

    // The title, then one "Label: a b c d" line per plane in plane order.
    void Print(const char* title) const;

private:
    Plane planes[PlaneCount];
};
