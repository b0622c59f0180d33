#include "Library/Core/Math/Capsule2D.h"

#include <cmath>

#include "Library/Core/Math/OrientedBox.h"
#include "Library/Core/Math/Sphere.h"

namespace {

// Shapes that overlap by less than their reach get pushed apart along offset
// by the overlap. Returns false when they do not overlap, or when their cores
// meet and there is no direction to push in.
bool PushApart(float distance, float reach, Vector2 offset, Vector3& push)
{
    if (std::fabs(distance) <= Epsilon || !(distance < reach)) {
        return false;
    }
    offset.Normalize();
    (offset * (distance - reach)).ToGround(push);
    return true;
}

// The parameters of the closest points of two crossing (not parallel) cores,
// with a01, b0 and b1 as set up by Capsule2D::ClosestParameters.
struct CrossingCores
{
    const Capsule2D& first;
    const Capsule2D& second;
    float a01, b0, b1;

    float GapSquared(float s0, float s1) const
    {
        return ((first.centre + first.direction * s0) - (second.centre + second.direction * s1)).LengthSquared();
    }
    float BestS0(float s1) const { return Clamp(-(a01 * s1 + b0), -first.halfLength, first.halfLength); }
    float BestS1(float s0) const { return Clamp(-(a01 * s0 + b1), -second.halfLength, second.halfLength); }

    void Closest(float det, float& s0, float& s1) const
    {
        const float e0 = first.halfLength;
        const float e1 = second.halfLength;
        // The constrained minimum is the free one when that lies within both
        // cores, or else the best point of an edge of the parameter
        // rectangle. Nearly parallel cores (det just above Epsilon) make the
        // free minimum mere rounding noise, so it has to beat the edges on the
        // real gap rather than be taken on trust.
        const float freeS0 = a01 * b1 - b0;
        const float freeS1 = a01 * b0 - b1;
        const bool freeInside = std::fabs(freeS0) <= e0 * det && std::fabs(freeS1) <= e1 * det;
        const float candidates[5][2] = { { e0, BestS1(e0) }, { -e0, BestS1(-e0) }, { BestS0(e1), e1 },
            { BestS0(-e1), -e1 }, { freeS0 / det, freeS1 / det } };
        float best = INFINITY;
        for (int i = 0; i < (freeInside ? 5 : 4); ++i) {
            const float gap = GapSquared(candidates[i][0], candidates[i][1]);
            if (gap < best) {
                best = gap;
                s0 = candidates[i][0];
                s1 = candidates[i][1];
            }
        }
    }
};

} // namespace

Capsule2D::Capsule2D(const Vector2& centre, const Vector2& direction, float halfLength, float radius)
    : centre(centre)
    , direction(direction)
    , halfLength(halfLength)
    , radius(radius)
{
}

float Capsule2D::DistanceToPoint(const Vector2& p, Vector2& offset) const
{
    const float t = Clamp(direction.Dot(p - centre), -halfLength, halfLength);
    offset = centre + direction * t - p;
    return offset.Length();
}

void Capsule2D::ClosestParameters(const Capsule2D& o, float& s0, float& s1) const
{
    const Vector2 diff = centre - o.centre;
    const float a01 = -direction.Dot(o.direction);
    const float b0 = diff.Dot(direction);
    const float b1 = -diff.Dot(o.direction);
    const float det = std::fabs(1.0f - a01 * a01);
    if (det >= Epsilon) {
        CrossingCores { *this, o, a01, b0, b1 }.Closest(det, s0, s1);
        return;
    }
    // Parallel: of all closest pairs take the one in the middle of the
    // overlap. Two zero-length cores are a pair of points.
    const float sign = a01 > 0.0f ? -1.0f : 1.0f;
    const float span = halfLength + o.halfLength;
    const float along = Clamp(-(b0 - sign * b1) * 0.5f, -span, span);
    s1 = span > 0.0f ? -sign * (along / span) * o.halfLength : 0.0f;
    s0 = along + sign * s1;
}

float Capsule2D::SegmentDistance(const Capsule2D& o, Vector2& offset) const
{
    float s0;
    float s1;
    ClosestParameters(o, s0, s1);
    offset = (centre + direction * s0) - (o.centre + o.direction * s1);
    return offset.Length();
}

bool Capsule2D::PushPoint(const Vector2& p, Vector3& push) const
{
    Vector2 offset;
    const float distance = DistanceToPoint(p, offset);
    return PushApart(distance, radius, offset, push);
}

bool Capsule2D::IntersectsSphere(const Sphere& s, Vector3& push) const
{
    Vector2 offset;
    const float distance = DistanceToPoint(Vector2(s.centre), offset);
    return PushApart(distance, s.radius + radius, offset, push);
}

bool Capsule2D::IntersectsCapsule(const Capsule2D& o, Vector3& push) const
{
    Vector2 offset;
    const float distance = SegmentDistance(o, offset);
    return PushApart(distance, o.radius + radius, offset, push);
}

bool Capsule2D::IntersectsBox(const OrientedBox& box, Vector3& push) const
{
    Vector3 corners[8];
    box.GetCorners(corners);
    const Vector2 c0(corners[0]);
    const Vector2 e = Vector2(corners[1]) - c0;
    const Vector2 f = Vector2(corners[4]) - c0;
    const bool alongE = f.LengthSquared() < e.LengthSquared();
    Vector2 longer = alongE ? e : f;
    const Vector2 shorter = alongE ? f : e;
    const float footprintRadius = shorter.Length() * 0.5f;
    const float footprintHalfLength = longer.Length() * 0.5f - footprintRadius;
    longer.Normalize();
    const Capsule2D footprint(c0 + e * 0.5f + f * 0.5f, longer, footprintHalfLength, footprintRadius);
    return footprint.IntersectsCapsule(*this, push);
}

void Capsule2D::GetBoundingSphere(Sphere& out, float y) const
{
    out = Sphere(Vector3(centre.x, y, centre.y), halfLength + radius);
}
