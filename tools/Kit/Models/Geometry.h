// Geometry: the triangles of one mesh in the making, built from primitives
// (box, ellipsoid, capsule, cone, cylinder, height field), each vertex
// skinned rigidly to one bone or shared between two. Triangles are kept per
// material so that each material becomes one triangle group; vertices are
// in the model's space at its rest pose.
//
// The same calls give the same vertices in the same order on every run:
// segment counts are fixed by the caller, never by a tolerance.
#pragma once

#include "Library/Core/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Kit {

// Which bones move a primitive: one bone wholly, or two, the second
// taking a weight that grows from 0 at the primitive's start to 1 at its
// end (along its axis).
struct Skin
{
    int first = 0;
    int second = -1;

    static Skin Rigid(int bone) { return { bone, -1 }; }
    static Skin Between(int from, int to) { return { from, to }; }
};

struct KitVertex
{
    Vector3 position;
    Vector3 normal;
    float u = 0.0f, v = 0.0f;
    std::array<uint8_t, 2> bones {};
    std::array<float, 2> weights { 1.0f, 0.0f };
};

// Where a primitive's texture coordinates fall in the material's picture:
// a rectangle of it, so that parts of one coat differ.
struct UvRect
{
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

class Geometry
{
public:
    // An axis-aligned box around centre.
    void AddBox(const Vector3& centre, const Vector3& halfExtents, int material, Skin skin, UvRect uv = UvRect());
    // An ellipsoid of rings x segments quads.
    void AddEllipsoid(const Vector3& centre, const Vector3& radii, int material, Skin skin, UvRect uv = UvRect(),
        int rings = 6, int segments = 8);
    // A tube from one point to another, closed by half spheres.
    void AddCapsule(const Vector3& from, const Vector3& to, float radius, int material, Skin skin, UvRect uv = UvRect(),
        int segments = 8);
    // A tube with flat ends.
    void AddCylinder(const Vector3& from, const Vector3& to, float radius, int material, Skin skin,
        UvRect uv = UvRect(), int segments = 8);
    // A cone standing on a disc at base, its point at tip.
    void AddCone(const Vector3& base, const Vector3& tip, float radius, int material, Skin skin, UvRect uv = UvRect(),
        int segments = 8);
    // A grid of cells x cells quads over [origin, origin + size] in x and z,
    // its height at each corner given by height(x, z).
    void AddHeightField(const Vector3& origin, float size, int cells, const std::function<float(float, float)>& height,
        int material, Skin skin, UvRect uv = UvRect());

    const std::vector<KitVertex>& Vertices() const { return vertices; }
    // The triangles of each material in turn, as vertex indices.
    const std::vector<std::vector<uint32_t>>& TrianglesByMaterial() const { return triangles; }
    int MaterialCount() const { return int(triangles.size()); }
    bool Empty() const { return vertices.empty(); }

private:
    // A surface of revolution around the axis from -> to: each ring is a
    // distance along the axis (0..1 of its length, pushed past the ends for
    // caps) and a radius.
    struct Ring
    {
        float along;
        float radius;
    };
    void AddRevolution(const Vector3& from, const Vector3& to, const std::vector<Ring>& rings, int material, Skin skin,
        UvRect uv, int segments);
    uint32_t AddVertex(const Vector3& position, const Vector3& normal, float u, float v, Skin skin, float along);
    void AddTriangle(int material, uint32_t a, uint32_t b, uint32_t c);
    void AddQuad(int material, uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    std::vector<KitVertex> vertices;
    std::vector<std::vector<uint32_t>> triangles;
};

} // namespace Kit
