/*
 * Sets up an OpenGL render device for pixel tests and gives them helpers to draw one
 * screen-filling quad and read the result back. SetUp creates the device, one vertex and one index
 * buffer, and three declarations over the same vertex layout. The quad helpers all go through
 * DrawWithoutClear, which fills the vertex buffer, binds everything and draws one scene. Tests can
 * then fetch a colour with Pixel and compare it with ColorNear.
 */
#include "GlDeviceFixture.h"

#include <cstdlib>
#include <cstring>

using namespace Gfx;

// Mesa's driver leaks at unload; only the leak checker minds, so it is off
// for this executable alone.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}

namespace {

// Position starts at byte 0, normal at 12, colour at 24, uv at 28 and specular at 36, 40 bytes in
// all. The declarations in SetUp spell out these offsets and must change with this struct.
struct Vertex
{
    float position[3];
    float normal[3];
    uint32_t color;
    float uv[2];
    uint32_t specular;
};

} // namespace

void GlDeviceTest::SetUp()
{
    device = std::make_unique<GlRenderDevice>(nullptr);
    PresentParameters parameters;
    parameters.backBufferWidth = Size;
    parameters.backBufferHeight = Size;
    parameters.waitForVerticalSync = false;
    ASSERT_EQ(device->Create(parameters), RenderResult::Ok);

    const DeclarationElement position { 0, 0, DeclType::Float3, DeclUsage::Position, 0 };
    const DeclarationElement normal { 0, 12, DeclType::Float3, DeclUsage::Normal, 0 };
    const DeclarationElement color { 0, 24, DeclType::Color, DeclUsage::Color, 0 };
    const DeclarationElement uv { 0, 28, DeclType::Float2, DeclUsage::TexCoord, 0 };
    const DeclarationElement specular { 0, 36, DeclType::Color, DeclUsage::Color, 1 };
    const DeclarationElement withColor[] = { position, normal, color, uv };
    // Leaves out the colour but keeps the offsets, so the same buffer serves and the colour bytes
    // are just not read.
    const DeclarationElement withoutColor[] = { position, normal, uv };
    const DeclarationElement withSpecular[] = { position, normal, color, uv, specular };
    specularColored = device->CreateVertexDeclaration(withSpecular);
    colored = device->CreateVertexDeclaration(withColor);
    plain = device->CreateVertexDeclaration(withoutColor);
    vertices = device->CreateVertexBuffer(4 * sizeof(Vertex));
    indices = device->CreateIndexBuffer(6 * sizeof(uint16_t), Format::Index16);
    // Clockwise on screen, as the renderer's front faces are.
    const uint16_t quad[6] = { 0, 1, 2, 2, 1, 3 };
    std::memcpy(indices->Lock(0, 0, LockMode::Write), quad, sizeof(quad));
    indices->Unlock();

    Matrix projection = IdentityMatrix;
    // Depth is z times 0.01, so a quad at z 10 lands at 0.1, while x and y from -1 to 1 still fill
    // the screen.
    projection[10] = 0.01f;
    device->SetTransform(TransformType::Projection, projection);
}

void GlDeviceTest::TearDown()
{
    // Everything made by the device is released before the device itself.
    specularColored.reset();
    colored.reset();
    plain.reset();
    vertices.reset();
    indices.reset();
    device.reset();
}

void GlDeviceTest::DrawQuad(float z, bool withColor, uint32_t vertexColor, uint32_t background)
{
    Draw(withColor ? colored.get() : plain.get(), z, vertexColor, 0, background);
}

void GlDeviceTest::DrawQuadWithSpecular(float z, uint32_t diffuse, uint32_t specular)
{
    Draw(specularColored.get(), z, diffuse, specular, 0xFF000000);
}

void GlDeviceTest::DrawQuadOver(uint32_t vertexColor)
{
    // Without a clear, the quad meets the colours and depths that the previous draw left.
    DrawWithoutClear(colored.get(), 10, vertexColor, 0);
}

void GlDeviceTest::Draw(
    PlatformVertexDeclaration* declaration, float z, uint32_t diffuse, uint32_t specular, uint32_t background)
{
    // A failed assertion leaves only this function: the quad is not drawn, but the caller runs on.
    ASSERT_EQ(device->Clear({}, ClearFlags::Target | ClearFlags::ZBuffer, background, 1.0f), RenderResult::Ok);
    DrawWithoutClear(declaration, z, diffuse, specular);
}

void GlDeviceTest::DrawWithoutClear(PlatformVertexDeclaration* declaration, float z, uint32_t diffuse, uint32_t specular)
{
    // Top left, top right, bottom left, bottom right, the order the two triangles in the index
    // buffer rely on.
    const Vertex quad[4] = { { { -1, 1, z }, { 0, 0, -1 }, diffuse, { 0, 0 }, specular },
        { { 1, 1, z }, { 0, 0, -1 }, diffuse, { 1, 0 }, specular },
        { { -1, -1, z }, { 0, 0, -1 }, diffuse, { 0, 1 }, specular },
        { { 1, -1, z }, { 0, 0, -1 }, diffuse, { 1, 1 }, specular } };
    std::memcpy(vertices->Lock(0, 0, LockMode::Discard), quad, sizeof(quad));
    vertices->Unlock();
    device->SetVertexDeclaration(declaration);
    device->SetStreamSource(0, vertices.get(), 0, sizeof(Vertex));
    device->SetIndices(indices.get());
    ASSERT_EQ(device->BeginScene(), RenderResult::Ok);
    ASSERT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 2), RenderResult::Ok);
    ASSERT_EQ(device->EndScene(), RenderResult::Ok);
}

std::unique_ptr<PlatformTexture> GlDeviceTest::MakeTexture(int width, int height, const std::vector<uint32_t>& argb)
{
    auto texture = device->CreateTexture(width, height, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    LockedRect locked;
    EXPECT_EQ(texture->LockRect(0, nullptr, LockMode::Write, locked), RenderResult::Ok);
    // Rows are copied one at a time because the pitch may be larger than width * 4.
    for (int y = 0; y < height; ++y) {
        std::memcpy(locked.bits + y * locked.pitch, argb.data() + y * width, size_t(width) * 4);
    }
    texture->UnlockRect(0);
    return texture;
}

uint32_t GlDeviceTest::Pixel(int x, int y)
{
    std::vector<uint32_t> pixels;
    EXPECT_EQ(device->ReadSurface(*device->GetBackBuffer(), pixels), RenderResult::Ok);
    // Rows are Size pixels wide. at() throws if a failed read left the vector too short.
    return pixels.at(size_t(y) * Size + x);
}

::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance)
{
    // Compares the four bytes separately, alpha included: at tolerance 2, 0xFF100000 is near
    // 0xFF120000 but not 0xFF130000.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((actual >> shift) & 0xFF);
        const int e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}
