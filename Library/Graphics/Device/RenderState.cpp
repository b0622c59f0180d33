/*
 * Packs colours, floats and texture pointers into render state records; floats keep their exact
 * bits, so AsFloat returns what FromFloat was given.
 */
#include "Library/Graphics/Device/RenderState.h"

#include "Library/Core/Math/Color.h"

#include <bit>

uint32_t PackArgb(const Color& color)
{
    // Channels must lie in 0 to 1: 0.5 gives 127, but 2.0 gives 510, which spills into the
    // neighbouring channel.
    const auto byte = [](float channel) { return uint32_t(channel * 255.0f); };
    return byte(color.a) << 24 | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
}

RenderState::RenderState(int id, const Color& color, int stage)
    : RenderState(id, PackArgb(color), stage)
{
}

RenderState RenderState::FromFloat(int id, float value, int stage)
{
    return RenderState(id, std::bit_cast<uint32_t>(value), stage);
}

RenderState RenderState::FromTexture(int stage, Texture* texture)
{
    RenderState state(RenderStateId::StageTexture, 0u, stage);
    state.texture = texture;
    return state;
}

float RenderState::AsFloat() const
{
    return std::bit_cast<float>(value);
}
