// Vertex and index data in buffer objects: every draw sees what was written
// before it, however the writes and draws interleave, and drawing from
// client memory gives the same picture.
#include "GlDeviceFixture.h"

#include <GL/gl.h>

#include <cstring>

using namespace Gfx;

namespace {

struct Vertex
{
    float position[3];
    uint32_t color;
};

// Two quads side by side in one vertex buffer: the left half of the screen
// at vertices 0 to 3, the right half at 4 to 7.
class RenderGlBuffers : public GlDeviceTest
{
protected:
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        const DeclarationElement elements[]
            = { { 0, 0, DeclType::Float3, DeclUsage::Position, 0 }, { 0, 12, DeclType::Color, DeclUsage::Color, 0 } };
        declaration = device->CreateVertexDeclaration(elements);
        vertices = device->CreateVertexBuffer(8 * sizeof(Vertex));
        indices = device->CreateIndexBuffer(6 * sizeof(uint16_t), Format::Index16);
        const uint16_t quad[6] = { 0, 1, 2, 2, 1, 3 };
        std::memcpy(indices->Lock(0, 0, LockMode::Write), quad, sizeof(quad));
        indices->Unlock();
        device->SetRenderState(RenderState::Lighting, 0);
        device->SetStageState(0, StageState::ColorOp, uint32_t(TextureOp::SelectArg1));
        device->SetStageState(0, StageState::ColorArg1, uint32_t(TextureArg::Diffuse));
        device->SetVertexDeclaration(declaration.get());
        device->SetStreamSource(0, vertices.get(), 0, sizeof(Vertex));
        device->SetIndices(indices.get());
    }

    void TearDown() override
    {
        declaration.reset();
        vertices.reset();
        indices.reset();
        GlDeviceTest::TearDown();
    }

public:
    // Writes the quad of one half (0 left, 1 right) in this colour.
    void WriteHalf(int half, uint32_t color, LockMode mode)
    {
        const float left = half == 0 ? -1.0f : 0.0f;
        const Vertex quad[4] = { { { left, 1, 10 }, color }, { { left + 1, 1, 10 }, color },
            { { left, -1, 10 }, color }, { { left + 1, -1, 10 }, color } };
        uint8_t* data = vertices->Lock(size_t(half) * sizeof(quad), sizeof(quad), mode);
        ASSERT_NE(data, nullptr);
        std::memcpy(data, quad, sizeof(quad));
        vertices->Unlock();
    }

    void DrawHalf(int half)
    {
        ASSERT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, half * 4, 0, 4, 0, 2), RenderResult::Ok);
    }

protected:
    void BeginFrame()
    {
        ASSERT_EQ(device->Clear({}, ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000, 1.0f), RenderResult::Ok);
        ASSERT_EQ(device->BeginScene(), RenderResult::Ok);
    }

    // The frame's two halves, left and right.
    std::pair<uint32_t, uint32_t> Halves() { return { Pixel(Size / 4, Size / 2), Pixel(Size * 3 / 4, Size / 2) }; }

    std::unique_ptr<PlatformVertexDeclaration> declaration;
    std::unique_ptr<PlatformBuffer> vertices;
    std::unique_ptr<PlatformBuffer> indices;
};

TEST_F(RenderGlBuffers, EachDrawSeesWhatWasWrittenBeforeIt)
{
    struct Case
    {
        const char* what;
        void (*frame)(RenderGlBuffers& test);
        uint32_t left, right;
    };
    // Each frame follows one written and drawn red left, green right.
    const Case cases[] = {
        { "drawn again unchanged",
            [](RenderGlBuffers& t) {
                t.DrawHalf(0);
                t.DrawHalf(1);
            },
            Red, Green },
        { "both rewritten, then drawn",
            [](RenderGlBuffers& t) {
                t.WriteHalf(0, Blue, LockMode::Write);
                t.WriteHalf(1, White, LockMode::Write);
                t.DrawHalf(0);
                t.DrawHalf(1);
            },
            Blue, White },
        { "each rewritten just before it is drawn",
            [](RenderGlBuffers& t) {
                t.WriteHalf(0, Blue, LockMode::Write);
                t.DrawHalf(0);
                t.WriteHalf(1, White, LockMode::Append);
                t.DrawHalf(1);
            },
            Blue, White },
        { "one rewritten after it was drawn, the other kept",
            [](RenderGlBuffers& t) {
                t.DrawHalf(0);
                t.WriteHalf(0, Blue, LockMode::Write);
                t.DrawHalf(0);
                t.DrawHalf(1);
            },
            Blue, Green },
        { "discarded and written again",
            [](RenderGlBuffers& t) {
                t.WriteHalf(0, White, LockMode::Discard);
                t.WriteHalf(1, Blue, LockMode::Write);
                t.DrawHalf(0);
                t.DrawHalf(1);
            },
            White, Blue },
    };
    for (const bool clientMemory : { false, true }) {
        device->DrawFromClientMemory(clientMemory);
        for (const Case& c : cases) {
            WriteHalf(0, Red, LockMode::Write);
            WriteHalf(1, Green, LockMode::Write);
            BeginFrame();
            DrawHalf(0);
            DrawHalf(1);
            c.frame(*this);
            ASSERT_EQ(device->EndScene(), RenderResult::Ok);
            const auto [left, right] = Halves();
            EXPECT_TRUE(ColorNear(left, c.left)) << c.what << (clientMemory ? ", client memory" : "");
            EXPECT_TRUE(ColorNear(right, c.right)) << c.what << (clientMemory ? ", client memory" : "");
        }
    }
}

TEST_F(RenderGlBuffers, NewIndicesAndStreamsAreDrawnFrom)
{
    WriteHalf(0, Red, LockMode::Write);
    WriteHalf(1, Green, LockMode::Write);
    BeginFrame();
    DrawHalf(0);
    // The same quad through indices that point at the right half.
    auto shifted = device->CreateIndexBuffer(6 * sizeof(uint32_t), Format::Index32);
    const uint32_t quad[6] = { 4, 5, 6, 6, 5, 7 };
    std::memcpy(shifted->Lock(0, 0, LockMode::Write), quad, sizeof(quad));
    shifted->Unlock();
    device->SetIndices(shifted.get());
    ASSERT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 4, 0, 2), RenderResult::Ok);
    // And a stream that starts at the right half, read as vertices 0 to 3.
    auto other = device->CreateVertexBuffer(8 * sizeof(Vertex));
    std::memcpy(other->Lock(0, 0, LockMode::Write), vertices->Data(), 8 * sizeof(Vertex));
    other->Unlock();
    device->SetIndices(indices.get());
    device->SetStreamSource(0, other.get(), 4 * sizeof(Vertex), sizeof(Vertex));
    WriteHalf(1, Blue, LockMode::Write); // the old stream only
    DrawHalf(0);
    ASSERT_EQ(device->EndScene(), RenderResult::Ok);
    const auto [left, right] = Halves();
    EXPECT_TRUE(ColorNear(left, Red));
    EXPECT_TRUE(ColorNear(right, Green));
    device->SetIndices(nullptr);
    device->SetStreamSource(0, nullptr, 0, 0);
}

TEST_F(RenderGlBuffers, AfterOtherGlDrawingForgottenStateIsSetAgain)
{
    // What the tool windows leave behind: arrays off, their own colour and
    // texturing, and our arrays still set as far as the device knows.
    WriteHalf(0, Red, LockMode::Write);
    WriteHalf(1, Green, LockMode::Write);
    BeginFrame();
    DrawHalf(0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(0, 0, 1, 1);
    glEnable(GL_TEXTURE_2D);
    device->ForgetGlState();
    DrawHalf(1);
    ASSERT_EQ(device->EndScene(), RenderResult::Ok);
    const auto [left, right] = Halves();
    EXPECT_TRUE(ColorNear(left, Red));
    EXPECT_TRUE(ColorNear(right, Green));
}

} // namespace
