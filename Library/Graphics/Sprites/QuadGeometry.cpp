/*
 * Holds vertices and indices and converts colours between floats and one packed 32-bit word.
 * AppendTo shifts the indices as it copies, so that several geometries can share one pair of
 * buffers.
 */
#include "Library/Graphics/Sprites/QuadGeometry.h"

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/RenderState.h"

#include <algorithm>

namespace {

constexpr float ChannelMax = 255.0f;

float Channel(uint32_t packed, int shift)
{
    return static_cast<float>((packed >> shift) & 0xFF) / ChannelMax;
}

} // namespace

// Negative counts become 0; cast to size_t they would ask for an enormous vector.
QuadGeometry::QuadGeometry(int vertexCount, int indexCount)
    : vertices(static_cast<size_t>(std::max(vertexCount, 0)))
    , indices(static_cast<size_t>(std::max(indexCount, 0)))
{
}

QuadGeometry QuadGeometry::Quad()
{
    QuadGeometry quad(4, 6);
    std::copy(std::begin(QuadIndices), std::end(QuadIndices), quad.indices.begin());
    return quad;
}

void QuadGeometry::Clear()
{
    std::fill(vertices.begin(), vertices.end(), QuadVertex());
    // The indices are zeroed too, so a cleared quad needs its six indices set again before it can
    // be drawn.
    std::fill(indices.begin(), indices.end(), 0);
}

void QuadGeometry::SetVertexColor(int i, const Color& color)
{
    vertices[i].color = PackArgb(color);
}

Color QuadGeometry::GetVertexColor(int i) const
{
    const uint32_t packed = vertices[i].color;
    return Color(Channel(packed, 16), Channel(packed, 8), Channel(packed, 0), Channel(packed, 24));
}

void QuadGeometry::SetVertexAlpha(int i, float alpha)
{
    // Truncates after clamping: 0.5 becomes 127 and reads back as about 0.498. The mask below
    // keeps the colour channels.
    const auto byte = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * ChannelMax);
    vertices[i].color = (vertices[i].color & 0x00FFFFFFu) | byte << 24;
}

float QuadGeometry::GetVertexAlpha(int i) const
{
    return Channel(vertices[i].color, 24);
}

int QuadGeometry::AppendTo(QuadVertex*& vertexCursor, uint16_t*& indexCursor, int baseIndex) const
{
    vertexCursor = std::copy(vertices.begin(), vertices.end(), vertexCursor);
    // With baseIndex 8 the quad's indices become 8, 9, 11, 9, 10, 11. Sums have to stay within
    // 65535 to fit 16 bits, and the caller provides room behind both cursors.
    for (uint16_t index : indices)
        *indexCursor++ = static_cast<uint16_t>(index + baseIndex);
    return GetIndexCount();
}
