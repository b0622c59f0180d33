// The six arguments of one indexed draw, kept by each primitive group of a
// mesh so that drawing it is a single device call.
#pragma once

#include "Library/Platform/Render/RenderTypes.h"

namespace PrimitiveKind {
enum : int
{
    TriangleList = 0,
    LineList = 1,
    TriangleStrip = 2,
    TriangleFan = 3,
    PointList = 4
};
} // namespace PrimitiveKind

struct DrawRange
{
    Gfx::PrimitiveType type = Gfx::PrimitiveType::TriangleList;
    int baseVertex = 0;
    int minIndex = 0;
    int vertexCount = 0;
    int startIndex = 0;
    int primitiveCount = 0;
};
