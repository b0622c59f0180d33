// A corner of a camera-facing or screen-space quad, as the effects' vertex
// buffers hold it: position, texture coordinate, packed ARGB colour.
#pragma once

#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Device/VertexFormat.h"

#include <cstdint>

struct BillboardVertex
{
    Vector3 position;
    Vector2 texCoord;
    uint32_t color = 0;

    static VertexFormat Format();
};
