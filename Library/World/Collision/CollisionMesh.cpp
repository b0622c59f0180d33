/*
 * Finds where a ray meets a mesh's triangles and works out details at the nearest meeting point.
 * After SetMesh, the first IntersectRay or BuildGrid copies the mesh's indices and positions.
 * IntersectRay moves the ray into mesh space, tests the triangles directly or cell by cell, and
 * leaves what it meets in the hit list. The nearest-hit methods read that shared list, so they
 * answer for the last query until another replaces it; several blend the data of the triangle's
 * three vertices by the hit's weights.
 */
#include "Library/World/Collision/CollisionMesh.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/World/Collision/ScreenRay.h"
#include "Library/World/Collision/TriangleCollision.h"

#include <algorithm>
#include <cmath>

namespace {

// A triangle whose indices reach past the vertices is kept in place (so
// that triangle numbers still match the mesh's groups) as one that no ray
// can meet: all three corners on vertex 0.
constexpr uint32_t LeftOut = 0;

// The cell coordinate of a position along one axis: whole cells from the
// grid's origin, held inside the grid.
int CellCoordinate(float position, float origin, float cellSize, int count)
{
    // A mesh that is flat along this axis has cells of size 0; everything then goes into cell 0
    // instead of being divided by zero. Written as a negation, the test catches NaN too.
    if (!(cellSize > 0.0f))
        return 0;
    // With origin 2, cell size 2 and 4 cells, position 7 falls in cell 2. Position 10, on the far
    // face, would give 4 and is held at 3.
    return Clamp(int((position - origin) / cellSize), 0, count - 1);
}

} // namespace

CollisionMesh::~CollisionMesh()
{
    if (bound)
        Clear();
}

void CollisionMesh::SetMesh(Mesh* newMesh, const Matrix4& newTransform)
{
    mesh = newMesh;
    bound = true;
    // Makes the next query or grid copy the new mesh's data.
    dataRead = false;
    transform = newTransform;
    inverseTransform = newTransform.Inverse();
}

void CollisionMesh::SetTransform(const Matrix4& newTransform)
{
    // An unchanged matrix skips the work of inverting it again.
    if (newTransform == transform)
        return;
    transform = newTransform;
    inverseTransform = newTransform.Inverse();
}

void CollisionMesh::ReadMeshData()
{
    if (dataRead)
        return;
    // Set before the streams are looked up, so a mesh that lacks them is not searched again at
    // every query.
    dataRead = true;
    AttributeStream* indexStream = mesh->GetIndexStream();
    AttributeStream* positionStream
        = mesh->GetVertexBuffer() != nullptr ? mesh->GetVertexBuffer()->FindStream(VertexUsage::Position, 0) : nullptr;
    if (positionStream != nullptr && positionStream->GetCount() > 0) {
        positions.resize(size_t(positionStream->GetCount()));
        positionStream->ReadElements(positions.data(), VertexElement(VertexUsage::Position, ElementType::Float32, 3), 0,
            positionStream->GetCount());
    }
    indexCount = indexStream != nullptr ? indexStream->GetCount() : 0;
    indices.assign(size_t(indexCount), 0);
    if (indexCount > 0)
        indexStream->ReadElements(
            indices.data(), VertexElement(VertexUsage::Index, ElementType::UInt32, 1), 0, indexCount);
    int leftOut = 0;
    // Whole triples only: 8 indices make 2 triangles and the last two indices are ignored.
    for (int k = 0; k < indexCount / 3; ++k) {
        uint32_t* corner = &indices[size_t(k) * 3];
        // Testing the largest corner covers all three. With no positions even index 0 is out of
        // range, so both callers return on empty positions before they look up a corner.
        if (std::max({ corner[0], corner[1], corner[2] }) >= positions.size()) {
            corner[0] = corner[1] = corner[2] = LeftOut;
            ++leftOut;
        }
    }
    if (leftOut > 0 && !positions.empty())
        Debug::Warning("CollisionMesh: %d triangles name vertices past the %d there are; they are left out\n", leftOut,
            int(positions.size()));
}

void CollisionMesh::BuildGrid(int nx, int ny, int nz)
{
    ReadMeshData();
    // At least one cell per axis, since the box size is divided by these counts.
    cellCountX = std::max(nx, 1);
    cellCountY = std::max(ny, 1);
    cellCountZ = std::max(nz, 1);
    cells.assign(size_t(cellCountX) * size_t(cellCountY) * size_t(cellCountZ), GridCell());
    if (positions.empty())
        return;
    mesh->UpdateBounds();
    const AABB& box = mesh->GetBounds();
    const Vector3 cellSize = box.GetSize() / Vector3(float(cellCountX), float(cellCountY), float(cellCountZ));
    for (int k = 0; k < indexCount / 3; ++k) {
        const Vector3 corners[3] = { positions[indices[size_t(k) * 3]], positions[indices[size_t(k) * 3 + 1]],
            positions[indices[size_t(k) * 3 + 2]] };
        // A triangle is listed only in the cells that hold its corners, not in those it merely
        // crosses. Each such cell's bounds grow to enclose the whole triangle, so a ray through
        // its middle still reaches it by way of a corner's cell.
        for (const Vector3& p : corners) {
            const int cx = CellCoordinate(p.x, box.min.x, cellSize.x, cellCountX);
            const int cy = CellCoordinate(p.y, box.min.y, cellSize.y, cellCountY);
            const int cz = CellCoordinate(p.z, box.min.z, cellSize.z, cellCountZ);
            // Cells run along x first, then y, then z: in a grid 4 wide and 3 high, cell (1, 2, 1)
            // is number 1 + 4 * (2 + 3 * 1) = 21.
            GridCell& cell = cells[size_t(cx + cellCountX * (cy + cellCountY * cz))];
            // Triangles arrive in rising order, so if this one is already in the cell it is the
            // last entry.
            if (!cell.triangles.empty() && cell.triangles.back() == k)
                continue;
            cell.triangles.push_back(k);
            for (const Vector3& q : corners)
                cell.bounds.Extend(q);
        }
    }
}

bool CollisionMesh::IntersectRay(const Ray& worldRay, bool firstOnly)
{
    hits.clear();
    Ray localRay = worldRay;
    localRay.Transform(inverseTransform);
    mesh->UpdateBounds();
    // The sphere and the box rule out most misses before any triangle is tested or the mesh data
    // copied.
    if (!mesh->GetSphere().IntersectsRay(localRay) || !mesh->GetBounds().IntersectsRay(localRay))
        return false;
    ReadMeshData();
    if (positions.empty())
        return false;
    // Tests one triangle and answers whether the search may stop.
    const auto tested = [&](int k) {
        TestTriangle(localRay, k);
        return firstOnly && !hits.empty();
    };
    if (!cells.empty()) {
        for (const GridCell& cell : cells) {
            // The bounds tested are those grown around the cell's triangles, not the cell's own
            // box.
            if (cell.triangles.empty() || !cell.bounds.IntersectsRay(localRay))
                continue;
            for (const int k : cell.triangles) {
                if (tested(k))
                    return true;
            }
        }
    } else {
        for (int k = 0; k < indexCount / 3; ++k) {
            if (tested(k))
                return true;
        }
    }
    return !hits.empty();
}

void CollisionMesh::TestTriangle(const Ray& localRay, int k)
{
    const int index0 = int(indices[size_t(k) * 3]);
    const int index1 = int(indices[size_t(k) * 3 + 1]);
    const int index2 = int(indices[size_t(k) * 3 + 2]);
    float t;
    float weight1;
    float weight0;
    if (!IntersectRayTriangle(localRay, positions[size_t(index0)], positions[size_t(index1)], positions[size_t(index2)],
            t, weight1, weight0))
        return;
    if (t < 0.0f || t > localRay.length)
        return;
    // The third weight is what the others leave of 1: 0.5 and 0.25 leave 0.25. The triangle number
    // is kept for finding the group.
    hits.push_back(MeshHit { k, index0, index1, index2, weight0, weight1, 1.0f - weight0 - weight1, t });
}

bool CollisionMesh::PickScreen(const Vector2& screenPoint, float length)
{
    // Collects every hit, because the first one found need not be the nearest.
    return IntersectRay(ScreenToWorldRay(screenPoint, length), false);
}

const MeshHit* CollisionMesh::FindNearestHit() const
{
    if (hits.empty())
        return nullptr;
    // On equal distances the first entry wins, so a triangle listed twice changes nothing. The
    // pointer leads into the hit list and holds only until that list changes.
    return &*std::min_element(hits.begin(), hits.end(), [](const MeshHit& a, const MeshHit& b) { return a.t < b.t; });
}

bool CollisionMesh::GetNearestHit(MeshHit& out) const
{
    const MeshHit* nearest = FindNearestHit();
    if (nearest == nullptr)
        return false;
    out = *nearest;
    return true;
}

bool CollisionMesh::GetNearestHitTriangle(Vector3& a, Vector3& b, Vector3& c) const
{
    const MeshHit* nearest = FindNearestHit();
    if (nearest == nullptr)
        return false;
    a = positions[size_t(nearest->index0)];
    b = positions[size_t(nearest->index1)];
    c = positions[size_t(nearest->index2)];
    return true;
}

bool CollisionMesh::GetNearestHitPoint(Vector3& out) const
{
    const MeshHit* nearest = FindNearestHit();
    if (nearest == nullptr)
        return false;
    // A weight of 1 on one corner and 0 on the others gives exactly that corner.
    out = positions[size_t(nearest->index0)] * nearest->weight0 + positions[size_t(nearest->index1)] * nearest->weight1
        + positions[size_t(nearest->index2)] * nearest->weight2;
    return true;
}

bool CollisionMesh::ReadNearestHitVertices(const VertexElement& as, void* values) const
{
    const MeshHit* nearest = FindNearestHit();
    AttributeStream* stream = nearest != nullptr && mesh->GetVertexBuffer() != nullptr
        ? mesh->GetVertexBuffer()->FindStream(as.usage, 0)
        : nullptr;
    if (stream == nullptr)
        return false;
    uint8_t* bytes = static_cast<uint8_t*>(values);
    // The caller's buffer must have room for three elements of this layout, since each is written
    // directly after the last.
    for (const int index : { nearest->index0, nearest->index1, nearest->index2 }) {
        stream->ReadElements(bytes, as, index, 1);
        bytes += as.GetSize();
    }
    return true;
}

bool CollisionMesh::GetNearestHitNormal(Vector3& out) const
{
    Vector3 normals[3];
    if (!ReadNearestHitVertices(VertexElement(VertexUsage::Normal, ElementType::Float32, 3), normals))
        return false;
    // The read above succeeded, so there is a hit and the pointer is not null.
    const MeshHit& hit = *FindNearestHit();
    out = normals[0] * hit.weight0 + normals[1] * hit.weight1 + normals[2] * hit.weight2;
    return true;
}

bool CollisionMesh::GetNearestHitFaceNormal(Vector3& out) const
{
    Vector3 a;
    Vector3 b;
    Vector3 c;
    if (!GetNearestHitTriangle(a, b, c))
        return false;
    // The order of the edges sets the side the normal points to; swapping them would turn it
    // round.
    out = (b - a).UnitCross(c - a);
    return true;
}

bool CollisionMesh::GetNearestHitTexCoord(Vector2& out) const
{
    Vector2 coordinates[3];
    if (!ReadNearestHitVertices(VertexElement(VertexUsage::TexCoord, ElementType::Float32, 2), coordinates))
        return false;
    const MeshHit& hit = *FindNearestHit();
    out = coordinates[0] * hit.weight0 + coordinates[1] * hit.weight1 + coordinates[2] * hit.weight2;
    return true;
}

bool CollisionMesh::GetNearestHitColor(Color& out) const
{
    uint32_t packed[3];
    if (!ReadNearestHitVertices(VertexElement(VertexUsage::Color, ElementType::UInt32, 1), packed))
        return false;
    const MeshHit& hit = *FindNearestHit();
    const float weights[3] = { hit.weight0, hit.weight1, hit.weight2 };
    // Blue in the lowest byte, then green, red and alpha.
    float channels[4] = {};
    for (int v = 0; v < 3; ++v) {
        // Channels are unpacked before blending, as weighting the packed number would let one
        // spill into another. A vertex of 0xFFFF0000 with weight 1 adds 1 to red and alpha and
        // nothing to green and blue.
        for (int byte = 0; byte < 4; ++byte)
            channels[byte] += float((packed[v] >> (8 * byte)) & 0xFF) * (1.0f / 255.0f) * weights[v];
    }
    out = Color(channels[2], channels[1], channels[0], channels[3]);
    return true;
}

bool CollisionMesh::GetNearestHitGroup(int& out) const
{
    const MeshHit* nearest = FindNearestHit();
    if (nearest == nullptr)
        return false;
    // Triangle 5 starts at index 15, so a group starting at 12 with 2 triangles, covering 12 to
    // 17, holds it. This relies on left-out triangles keeping their places.
    const int first = nearest->triangle * 3;
    for (int group = 0; group < mesh->GetGroupCount(); ++group) {
        const PrimitiveGroup& range = mesh->GetGroup(group);
        if (first >= range.startIndex && first < range.startIndex + 3 * range.primitiveCount) {
            out = group;
            return true;
        }
    }
    // The triangle lies outside every group's range.
    return false;
}

void CollisionMesh::PrintHits() const
{
    for (const MeshHit& hit : hits)
        Debug::Print("%d, %d, %d (%f)\n", hit.index0, hit.index1, hit.index2, double(hit.t));
}

void CollisionMesh::Clear()
{
    indices = {};
    positions = {};
    hits = {};
    indexCount = 0;
    // The mesh pointer itself stays, but GetMesh answers null while this is false.
    bound = false;
    dataRead = false;
}
