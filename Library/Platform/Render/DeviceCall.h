// One call that reached a render device, as the null device records it and
// as the GL device hears of state changes. Plain values only, so tests can
// compare whole calls.
//
// Arguments by kind (enums as their integer value, floats as their bits):
//   SetRenderState {state, value}       SetStageState {stage, state, value}
//   SetSamplerState {stage, state, value}                SetTexture {stage}, object
//   SetTransform {type}   SetMaterial {}   SetLight {index}   LightEnable {index, on}
//   SetViewport {x, y, width, height}   SetScissorRect {left, top, right, bottom}
//   SetRenderTarget, SetDepthStencilSurface, SetIndices, SetVertexDeclaration: object
//   SetStreamSource {stream, offset, stride}, object
//   DrawIndexedPrimitive {type, baseVertex, minIndex, vertexCount, startIndex, primitives}
//   Clear {flags, argb, depth, rectangle count}   StretchRect {filter}, object = target
//   CreateTexture {width, height, levels, usage, format, pool}
//   CreateDepthStencilSurface {width, height, format}
//   CreateVertexBuffer {bytes}   CreateIndexBuffer {bytes, format}
//   CreateVertexDeclaration {element count}   Reset {width, height}
#pragma once

#include <array>
#include <cstdint>

namespace Gfx {

enum class CallKind
{
    BeginScene,
    EndScene,
    Present,
    Clear,
    Reset,
    SetRenderState,
    SetStageState,
    SetSamplerState,
    SetTexture,
    SetTransform,
    SetMaterial,
    SetLight,
    LightEnable,
    SetViewport,
    SetScissorRect,
    SetRenderTarget,
    SetDepthStencilSurface,
    SetStreamSource,
    SetIndices,
    SetVertexDeclaration,
    DrawIndexedPrimitive,
    StretchRect,
    CreateTexture,
    CreateDepthStencilSurface,
    CreateVertexBuffer,
    CreateIndexBuffer,
    CreateVertexDeclaration
};

struct DeviceCall
{
    CallKind kind;
    std::array<uint32_t, 6> args {};
    const void* object = nullptr;

    bool operator==(const DeviceCall&) const = default;
};

} // namespace Gfx
