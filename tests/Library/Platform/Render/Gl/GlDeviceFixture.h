// A GL render device on a hidden 64 x 64 offscreen back buffer, with one
// screen-filling quad (positions -1..1 at a chosen depth, facing the camera,
// texture coordinates 0..1 from the top left) and helpers to read pixels.
// The projection keeps x and y and maps depth 0..100 to 0..1; world and
// view start as identity.
#pragma once

#include "Library/Platform/Render/Gl/GlRenderDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline constexpr uint32_t Red = 0xFFFF0000;
inline constexpr uint32_t Green = 0xFF00FF00;
inline constexpr uint32_t Blue = 0xFF0000FF;
inline constexpr uint32_t White = 0xFFFFFFFF;
inline constexpr uint32_t Black = 0xFF000000;

class GlDeviceTest : public ::testing::Test
{
public:
    static constexpr int Size = 64;

protected:
    void SetUp() override;
    void TearDown() override;

    // Clears to `argb`, draws the quad at depth z and ends the scene.
    // withColor: the vertices carry `vertexColor`; otherwise they have none.
    void DrawQuad(float z, bool withColor, uint32_t vertexColor = 0xFFFFFFFF, uint32_t background = 0xFF000000);
    // The same with a diffuse and a second, specular colour in the vertices.
    void DrawQuadWithSpecular(float z, uint32_t diffuse, uint32_t specular);
    // The quad with `vertexColor` at depth 10 over what the target holds,
    // without a clear.
    void DrawQuadOver(uint32_t vertexColor);

    // The table of stage operations drawn on a textured quad; with
    // addSecond a second stage adds the vertices' second colour.
    void ExpectStageCases(bool addSecond);

    std::unique_ptr<Gfx::PlatformTexture> MakeTexture(int width, int height, const std::vector<uint32_t>& argb);
    uint32_t Pixel(int x, int y);

    std::unique_ptr<Gfx::GlRenderDevice> device;

private:
    void Draw(
        Gfx::PlatformVertexDeclaration* declaration, float z, uint32_t diffuse, uint32_t specular, uint32_t background);
    void DrawWithoutClear(Gfx::PlatformVertexDeclaration* declaration, float z, uint32_t diffuse, uint32_t specular);

    std::unique_ptr<Gfx::PlatformVertexDeclaration> specularColored;
    std::unique_ptr<Gfx::PlatformVertexDeclaration> colored;
    std::unique_ptr<Gfx::PlatformVertexDeclaration> plain;
    std::unique_ptr<Gfx::PlatformBuffer> vertices;
    std::unique_ptr<Gfx::PlatformBuffer> indices;
};

// Each channel of two ARGB colours within `tolerance`.
::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance = 4);
