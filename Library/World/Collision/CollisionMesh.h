// Ray questions against the triangles of a render mesh: which triangles a
// ray meets and, at the nearest, the point, normals, texture coordinates,
// colour and primitive group. Ground heights, picking and the mouse's body
// parts all ask through it.
//
// Contract:
// - The mesh is not owned. Its indices and positions are copied once, on
//   the first question or grid, from the device's copies; the mesh must not
//   change while bound. Clear forgets the copies (not the grid) for the
//   next SetMesh.
// - Rays are given in the world and moved into the mesh's space; every
//   answer is in the mesh's space (callers apply the transform).
// - Triangles are one-sided: a ray meets only those it enters from the
//   front. A hit counts from t = 0 to t = the ray's length, both included.
// - A mesh without positions meets nothing. A triangle with an index past
//   the vertices is left out of every question, and the copy says so in
//   one log line.
// - An optional uniform grid of cells keeps long rays cheap; it finds the
//   same triangles, but one that lies in several cells may be listed more
//   than once, which leaves the nearest-hit answers unchanged.
// - Main thread only.
#pragma once

#include "Library/Core/Math/Matrix4.h"
#include "Library/World/Collision/GridCell.h"
#include "Library/World/Collision/MeshHit.h"

#include <cstdint>
#include <vector>

class AttributeStream;
class Color;
class Mesh;
class Ray;
class Vector2;
struct VertexElement;

class CollisionMesh
{
public:
    CollisionMesh() = default;
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    void SetMesh(Mesh* newMesh, const Matrix4& newTransform);
    // Keeps the matrix only when it differs from the one held.
    void SetTransform(const Matrix4& newTransform);
    bool IsBound() const { return bound; }
    // The mesh bound, or null.
    const Mesh* GetMesh() const { return bound ? mesh : nullptr; }
    const Matrix4& GetTransform() const { return transform; }

    void BuildGrid(int nx, int ny, int nz);
    // Fills the hit list with every triangle met; with firstOnly the first
    // one found ends the search, which need not be the nearest.
    bool IntersectRay(const Ray& worldRay, bool firstOnly);
    // The ray from the camera through a point of the screen.
    bool PickScreen(const Vector2& screenPoint, float length);

    // The nearest hit of the last question; each answers false, leaving its
    // output alone, when there is none (or the mesh lacks that stream).
    bool GetNearestHit(MeshHit& out) const;
    bool GetNearestHitTriangle(Vector3& a, Vector3& b, Vector3& c) const;
    bool GetNearestHitPoint(Vector3& out) const;
    // The vertex normals blended by the weights, not renormalised.
    bool GetNearestHitNormal(Vector3& out) const;
    bool GetNearestHitFaceNormal(Vector3& out) const;
    bool GetNearestHitTexCoord(Vector2& out) const;
    bool GetNearestHitColor(Color& out) const;
    // The first primitive group whose index range holds the triangle.
    bool GetNearestHitGroup(int& out) const;
    void PrintHits() const;
    int GetHitCount() const { return int(hits.size()); }

    void Clear();

private:
    void ReadMeshData();
    void TestTriangle(const Ray& localRay, int k);
    const MeshHit* FindNearestHit() const;
    // The nearest hit's three vertices, one after the other, from the mesh's
    // first stream of the element's usage, in the element's layout; false
    // without stream or hit.
    bool ReadNearestHitVertices(const VertexElement& as, void* values) const;

    std::vector<GridCell> cells;
    int cellCountX = 0;
    int cellCountY = 0;
    int cellCountZ = 0;
    std::vector<MeshHit> hits;
    bool bound = false;
    bool dataRead = false;
    Mesh* mesh = nullptr;
    Matrix4 transform;
    Matrix4 inverseTransform;
    int indexCount = 0;
    std::vector<uint32_t> indices;
    std::vector<Vector3> positions;
};
