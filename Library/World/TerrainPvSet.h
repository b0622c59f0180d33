// TerrainPvSet: a visibility set. The level's ground plane is cut into an
// N x N grid of cells, and each terrain element keeps one bit per cell, set
// when ground sectors hide it from everywhere in that cell. The terrain
// manager can build a set from its elements, save it as "visibility.pvs" in
// the level's folder, load it again and skip hidden elements in its cull
// pass; the game itself culls by the quadtree alone and never builds or
// loads a set.
//
// The file, little-endian, packed:
//   0  magic 0xBAADBEEF          4  N (int)
//   8  cell size x, 12 cell size z, 16 origin x, 20 origin z (floats)
//   24 record count (int), then the records: name length L (int, the
//      terminating zero included, at most 256), the name, the element's
//      bounds when built (min x, y, z, max x, y, z), its bits.
// Bit b = cellZ + N x cellX is bit (b mod 8) of byte b / 8; an element has
// ceil(N x N / 8) bytes of bits.
//
// Contract:
// - N is the requested size rounded up to a power of two.
// - Load checks the whole file (magic, N, cell sizes above 0, name
//   lengths, counts, the file's end) before it touches an element: a bad
//   file is refused with a log line and every element keeps its bits.
//   Records of elements not given, or whose bounds changed since the
//   build, are reported and leave those elements visible from everywhere.
// - A build needs at least one sector with a mesh to hide anything behind;
//   without one it is refused with a log line and changes nothing.
// - Cells outside the grid clamp to its edge.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Uncopyable.h"

#include <cstdint>
#include <memory>
#include <vector>

class AABB;
class CollisionMesh;
class TerrainElement;
class Vector3;

class TerrainPvSet : public Uncopyable
{
public:
    static constexpr uint32_t Magic = 0xBAADBEEF;
    static constexpr int HeaderBytes = 28;
    // The name's bytes, its terminating zero included.
    static constexpr int MaxNameBytes = 256;

    explicit TerrainPvSet(int requestedSize);
    ~TerrainPvSet() override;

    // False, changing nothing, without an occluder.
    bool BuildPvs(const std::vector<TerrainElement*>& elements, int samplesPerCell, float eyeHeight);
    // The named elements, in the order given.
    bool Save(const std::vector<TerrainElement*>& elements, const char* path) const;
    bool Load(const std::vector<TerrainElement*>& elements, const char* path);
    // The file's bytes, as Save writes them.
    std::vector<uint8_t> Write(const std::vector<TerrainElement*>& elements) const;
    // A file's bytes, as Load reads them; path names the file in log lines.
    bool Read(const std::vector<TerrainElement*>& elements, const uint8_t* bytes, int size, const char* path);

    int GetCellX(float x) const;
    int GetCellZ(float z) const;
    bool IsVisible(const TerrainElement& element, int cellX, int cellZ) const;

    int GetGridSize() const { return gridSize; }
    // Bytes of one element's bits.
    int GetBitBytes() const { return (gridSize * gridSize + 7) / 8; }
    float GetCellSizeX() const { return cellSizeX; }
    float GetCellSizeZ() const { return cellSizeZ; }
    float GetOriginX() const { return originX; }
    float GetOriginZ() const { return originZ; }

private:
    // A ground sector that may hide what lies behind it, with the triangles
    // of its first mesh.
    struct Occluder
    {
        TerrainElement* element;
        std::unique_ptr<CollisionMesh> mesh;
    };

    // One record of a file, checked and pointing into its bytes.
    struct Record
    {
        const char* name;
        float box[6];
        const uint8_t* bits;
    };

    static std::vector<Occluder> MakeOccluders(const std::vector<TerrainElement*>& elements, AABB& gridBounds);
    void BuildCell(const std::vector<TerrainElement*>& elements, const std::vector<Occluder>& occluders, int cellX,
        int cellZ, int samplesPerCell, float eyeHeight);
    // Whether the ground sectors hide the element from the eye above (x, z).
    static bool IsOccluded(
        float x, float z, float eyeHeight, const TerrainElement& element, const std::vector<Occluder>& occluders);
    static bool IsBlocked(const Vector3& eye, const Vector3& target, const std::vector<Occluder>& occluders);
    // The records of a whole file, or false with a log line.
    bool ReadRecords(const uint8_t* bytes, int size, const char* path, std::vector<Record>& records);
    static int CellOf(float position, float origin, float cellSize, int count);
    static void SetBit(uint8_t* bits, int bit, bool on);

    int gridSize;
    float cellSizeX = 0.0f;
    float cellSizeZ = 0.0f;
    float originX = 0.0f;
    float originZ = 0.0f;
};
