// Simple coloured meshes for debugging and tools: a box, a sphere, a cone,
// a cylinder, an arrow and a height-field grid from a palette image.
//
// Contract:
// - Each builder returns a new mesh the caller owns, with one triangle-list
//   group over all its indices and no material; vertices carry position and
//   the colour packed as ARGB (the height field also normal and texture
//   coordinates), indices are 16-bit.
// - Arguments that cannot make a mesh (too few segments, more vertices than
//   16-bit indices reach, an image that is not 8-bit palette) and a device
//   that cannot make the buffers give null with a log line.
#pragma once

#include "Library/Core/Base/Singleton.h"

#include <cstdint>
#include <vector>

class Color;
class Image;
class Mesh;
class VertexFormat;

class MeshGenerator : public Singleton<MeshGenerator>
{
public:
    static Mesh* CreateBox(float halfX, float halfY, float halfZ, const Color& color);
    static Mesh* CreateSphere(float radius, int slices, int stacks, const Color& color);
    static Mesh* CreateCone(float radius, float height, int segments, const Color& color);
    static Mesh* CreateCylinder(float radius, float height, int segments, const Color& color);
    static Mesh* CreateArrow(
        float shaftRadius, float shaftLength, float headRadius, float headLength, int segments, const Color& color);
    // One vertex per pixel, the height from the first byte of each pixel's
    // palette entry; the grid is centred on the origin, rows towards -z.
    static Mesh* CreateHeightField(float sizeX, float sizeZ, float heightScale, const Image& image, const Color& color);

private:
    friend class Singleton<MeshGenerator>;
    MeshGenerator() = default;

    struct ColoredVertex
    {
        float x, y, z;
        uint32_t color;
    };

    static VertexFormat ColoredFormat();
    // count points of radius at height y, segment k at 2 pi k / count.
    static void AddRing(std::vector<ColoredVertex>& vertices, float radius, float y, int count, uint32_t color);
    static Mesh* MakeMesh(const VertexFormat& format, const void* vertices, int vertexCount,
        const std::vector<uint32_t>& indices, const char* what);
};
