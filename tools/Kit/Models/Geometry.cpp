/*
 * Builds skinned triangle meshes from simple solids. The shape methods add their vertices through
 * AddVertex, then join them by index through AddTriangle or AddQuad, which sort triangles by
 * material and settle their winding. Capsules, cylinders and cones are only ring profiles handed
 * to AddRevolution. Shapes append to the same vertex list, so each one counts its indices from the
 * list's size at its start.
 */
#include "tools/Kit/Models/Geometry.h"

#include "Library/Core/Math/MathHelpers.h"

#include <algorithm>
#include <cmath>

namespace Kit {

namespace {

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Two unit axes across the direction.
void Across(const Vector3& direction, Vector3& u, Vector3& v)
{
    // The helper must not be nearly parallel to the direction, or the cross product shrinks
    // towards zero. The 0.9 limit assumes a direction of unit length.
    const Vector3 helper = std::fabs(direction.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    u = direction.Cross(helper);
    u.Normalize();
    v = direction.Cross(u);
    v.Normalize();
}

} // namespace

// along is the share of the second bone: 0.25 gives weights 0.75 and 0.25. It is clamped because
// capsule ends pass values outside 0 to 1. With no second bone, the first is repeated at weight 0,
// so both indices stay valid.
uint32_t Geometry::AddVertex(const Vector3& position, const Vector3& normal, float u, float v, Skin skin, float along)
{
    KitVertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.u = u;
    vertex.v = v;
    vertex.bones = { uint8_t(skin.first), uint8_t(skin.second < 0 ? skin.first : skin.second) };
    const float second = skin.second < 0 ? 0.0f : std::clamp(along, 0.0f, 1.0f);
    vertex.weights = { 1.0f - second, second };
    vertices.push_back(vertex);
    return uint32_t(vertices.size() - 1);
}

// The vertices must already be there with their normals, since these decide the winding; callers
// may name the corners in either direction. The material must not be negative, and lists for
// skipped materials are left empty.
void Geometry::AddTriangle(int material, uint32_t a, uint32_t b, uint32_t c)
{
    if (int(triangles.size()) <= material)
        triangles.resize(size_t(material) + 1);
    // The front face turns clockwise as the viewer sees it: its cross
    // product points out along the vertices' normals.
    const Vector3 outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    const Vector3 face
        = (vertices[b].position - vertices[a].position).Cross(vertices[c].position - vertices[a].position);
    if (face.Dot(outward) < 0.0f)
        std::swap(b, c);
    triangles[size_t(material)].insert(triangles[size_t(material)].end(), { a, b, c });
}

// The corners must run round the edge in order, because the quad is cut along the diagonal from a
// to c.
void Geometry::AddQuad(int material, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    AddTriangle(material, a, b, c);
    AddTriangle(material, a, c, d);
}

void Geometry::AddBox(const Vector3& centre, const Vector3& halfExtents, int material, Skin skin, UvRect uv)
{
    // Each of the six faces gets its own four vertices, 24 in all, since shared corners could not
    // hold a flat normal for each face.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : { 1.0f, -1.0f }) {
            Vector3 normal;
            (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = side;
            const int a1 = (axis + 1) % 3;
            const int a2 = (axis + 2) % 3;
            uint32_t corners[4];
            for (int corner = 0; corner < 4; ++corner) {
                // The corners run (-,-), (+,-), (+,+), (-,+), the order round the edge that
                // AddQuad needs.
                const float s = (corner == 1 || corner == 2) ? 1.0f : -1.0f;
                const float t = corner >= 2 ? 1.0f : -1.0f;
                float offset[3] = {};
                offset[axis] = side;
                offset[a1] = s;
                offset[a2] = t;
                const Vector3 position
                    = centre + Vector3(offset[0] * halfExtents.x, offset[1] * halfExtents.y, offset[2] * halfExtents.z);
                // The last argument runs from 0 at the bottom to 1 at the top, so a box on two
                // bones follows the first below and the second above.
                corners[corner] = AddVertex(
                    position, normal, s > 0 ? uv.u1 : uv.u0, t > 0 ? uv.v1 : uv.v0, skin, (offset[1] + 1.0f) * 0.5f);
            }
            AddQuad(material, corners[0], corners[1], corners[2], corners[3]);
        }
    }
}

// Sweeps a profile round the line between two points. A ring's along is a share of that line and
// may lie beyond its ends. It needs at least two rings, because the texture rows divide by their
// count less one, and two distinct points, because the axis is normalised.
void Geometry::AddRevolution(const Vector3& from, const Vector3& to, const std::vector<Ring>& rings, int material,
    Skin skin, UvRect uv, int segments)
{
    Vector3 axis = to - from;
    const float length = axis.Length();
    axis.Normalize();
    Vector3 u, v;
    Across(axis, u, v);
    const uint32_t first = uint32_t(vertices.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        const Ring& ring = rings[r];
        const Vector3 centre = from + axis * (ring.along * length);
        // The surface's slope along the axis tilts the normal.
        const Ring& before = rings[r > 0 ? r - 1 : r];
        const Ring& after = rings[r + 1 < rings.size() ? r + 1 : r];
        // The normal stands square to the line between the neighbouring rings. A cone of radius 1
        // and length 2 has rise 1 and run 2 at its tip, so the normal leans one part along the
        // axis for two parts outward. The lower limit on run serves rings at the same place, as in
        // a flat cap, where rise then decides the direction.
        const float rise = (before.radius - after.radius);
        const float run = std::max((after.along - before.along) * length, 1e-4f);
        // The last vertex lies on the first but carries the other edge of the texture; sharing one
        // vertex would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * Pi * float(s) / float(segments);
            const Vector3 out = u * std::cos(angle) + v * std::sin(angle);
            Vector3 normal = out * run + axis * rise;
            if (normal.LengthSquared() < 1e-12f)
                normal = ring.along <= 0.5f ? -axis : axis;
            normal.Normalize();
            AddVertex(centre + out * ring.radius, normal, Lerp(uv.u0, uv.u1, float(s) / float(segments)),
                Lerp(uv.v0, uv.v1, float(r) / float(rings.size() - 1)), skin, ring.along);
        }
    }
    const uint32_t perRing = uint32_t(segments + 1);
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            // b is the same place on the next ring. With 8 segments a ring holds 9 vertices, so
            // vertex 2 is joined to vertex 11.
            const uint32_t a = first + r * perRing + s;
            const uint32_t b = a + perRing;
            // A ring of radius 0 closes the surface with triangles.
            if (rings[r].radius <= 0.0f)
                AddTriangle(material, a, b, b + 1);
            else if (rings[r + 1].radius <= 0.0f)
                AddTriangle(material, a, b, a + 1);
            else
                AddQuad(material, a, b, b + 1, a + 1);
        }
    }
}

void Geometry::AddEllipsoid(
    const Vector3& centre, const Vector3& radii, int material, Skin skin, UvRect uv, int rings, int segments)
{
    const uint32_t first = uint32_t(vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float polar = Pi * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * Pi * float(s) / float(segments);
            const Vector3 unit(
                std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
            // Dividing by the radii keeps the normal square to a stretched surface, so no radius
            // may be zero. With radii (2, 1, 1), the point at equal x and y shares has a normal
            // leaning twice as much to y as to x.
            Vector3 normal(unit.x / radii.x, unit.y / radii.y, unit.z / radii.z);
            normal.Normalize();
            // The bone share runs from 0 at the top to 1 at the bottom, the reverse of AddBox.
            AddVertex(centre + unit * radii, normal, Lerp(uv.u0, uv.u1, float(s) / float(segments)),
                Lerp(uv.v0, uv.v1, float(r) / float(rings)), skin, (1.0f - unit.y) * 0.5f);
        }
    }
    const uint32_t perRing = uint32_t(segments + 1);
    for (uint32_t r = 0; r < uint32_t(rings); ++r) {
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            const uint32_t a = first + r * perRing + s;
            const uint32_t b = a + perRing;
            // All vertices of the first and last ring meet at a pole, so one triangle per segment
            // closes the surface there. At least two rings are needed to have both poles.
            if (r == 0)
                AddTriangle(material, a, b, b + 1);
            else if (r + 1 == uint32_t(rings))
                AddTriangle(material, a, b, a + 1);
            else
                AddQuad(material, a, b, b + 1, a + 1);
        }
    }
}

void Geometry::AddCapsule(
    const Vector3& from, const Vector3& to, float radius, int material, Skin skin, UvRect uv, int segments)
{
    const float length = std::max((to - from).Length(), 1e-4f);
    // The rounded ends reach one radius beyond from and to. As rings are placed by shares of the
    // length, radius 1 on length 4 starts at -0.25 and ends at 1.25.
    const float cap = radius / length;
    std::vector<Ring> rings;
    // Quarter circles at both ends, three rings each.
    for (int i = 0; i <= 3; ++i) {
        // The angle falls from 90 degrees at the pole to 0 at the full radius, which keeps the
        // rings in order along the axis; the loop for the far end runs the other way.
        const float angle = 0.5f * Pi * float(3 - i) / 3.0f;
        rings.push_back({ -cap * std::sin(angle), radius * std::cos(angle) });
    }
    // Rings between the ends let a tube shared by two bones bend.
    for (const float along : { 0.25f, 0.5f, 0.75f })
        rings.push_back({ along, radius });
    for (int i = 0; i <= 3; ++i) {
        const float angle = 0.5f * Pi * float(i) / 3.0f;
        rings.push_back({ 1.0f + cap * std::sin(angle), radius * std::cos(angle) });
    }
    AddRevolution(from, to, rings, material, skin, uv, segments);
}

void Geometry::AddCylinder(
    const Vector3& from, const Vector3& to, float radius, int material, Skin skin, UvRect uv, int segments)
{
    // Two rings at the same place, one of radius 0, make each flat end. The middle ring gives a
    // tube shared by two bones a place to bend.
    AddRevolution(from, to, { { 0.0f, 0.0f }, { 0.0f, radius }, { 0.5f, radius }, { 1.0f, radius }, { 1.0f, 0.0f } },
        material, skin, uv, segments);
}

void Geometry::AddCone(
    const Vector3& base, const Vector3& tip, float radius, int material, Skin skin, UvRect uv, int segments)
{
    // The first two rings make the flat base, and the last one closes the side at the tip.
    AddRevolution(base, tip, { { 0.0f, 0.0f }, { 0.0f, radius }, { 1.0f, 0.0f } }, material, skin, uv, segments);
}

// The origin is the corner with the lowest x and z. The height function is given x and z with the
// origin already added, and its result is added to the origin's y. At least one cell is needed.
void Geometry::AddHeightField(const Vector3& origin, float size, int cells,
    const std::function<float(float, float)>& height, int material, Skin skin, UvRect uv)
{
    const float step = size / float(cells);
    const uint32_t first = uint32_t(vertices.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float x = origin.x + step * float(i);
            const float z = origin.z + step * float(j);
            const float d = step * 0.5f;
            // The slope is measured half a cell to either side, so at the border height is asked
            // for points just outside the field. Ground rising one unit per unit of x gives a
            // normal leaning equally to -x and up.
            Vector3 normal(height(x - d, z) - height(x + d, z), 2.0f * d, height(x, z - d) - height(x, z + d));
            normal.Normalize();
            // The bone share is fixed at 0, so the whole field follows the first bone even when
            // the skin names two.
            AddVertex(Vector3(x, origin.y + height(x, z), z), normal, Lerp(uv.u0, uv.u1, float(i) / float(cells)),
                Lerp(uv.v0, uv.v1, float(j) / float(cells)), skin, 0.0f);
        }
    }
    const uint32_t perRow = uint32_t(cells + 1);
    for (uint32_t j = 0; j < uint32_t(cells); ++j) {
        for (uint32_t i = 0; i < uint32_t(cells); ++i) {
            const uint32_t a = first + j * perRow + i;
            // The corners go round the cell: along the row, across to the next row, then back.
            AddQuad(material, a, a + 1, a + perRow + 1, a + perRow);
        }
    }
}

} // namespace Kit
