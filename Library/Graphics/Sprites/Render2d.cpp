/*
 * Draws quads one at a time through a vertex buffer used as a ring of ringSize slots. Begin2D sets
 * up matrices, buffers and states for a run of draws and End2D restores the matrices; a draw
 * outside such a pair opens and closes its own. That state is a flag and not a count, so pairs do
 * not nest. Buffers are made on demand and dropped at the graphics manager's exit event, after
 * which the next Begin2D makes them anew.
 */
#include "Library/Graphics/Sprites/Render2d.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderTarget.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Sprites/QuadGeometry.h"
#include "Library/Graphics/Sprites/ScreenMatrices.h"
#include "Library/Graphics/Sprites/SpriteManager.h"

Render2d::Render2d()
    : format(VertexFormat::PositionColorTexCoord())
{
    SpriteManager::AddFlatStates(states);
    states.Set(RenderStateId::DepthWrite, RenderValue::Off);
    states.Set(RenderStateId::AddressU, RenderValue::AddressClamp, 0);
    states.Set(RenderStateId::AddressV, RenderValue::AddressClamp, 0);
    GraphicsManager::Instance()->GetExitEvent().Add(Delegate<void>(this, &Render2d::Exit));
}

Render2d::~Render2d()
{
    // Unregisters first, since the event would otherwise call into a destroyed object.
    GraphicsManager::Instance()->GetExitEvent().Remove(Delegate<void>(this, &Render2d::Exit));
    Exit();
}

void Render2d::Exit()
{
    // Pointers are cleared after release because Exit can run repeatedly: from the event, from
    // MakeBuffers and from the destructor.
    delete vertexBuffer;
    vertexBuffer = nullptr;
    if (indexStream != nullptr)
        indexStream->Release();
    indexStream = nullptr;
    // New buffers are filled from their start.
    ringSlot = 0;
}

bool Render2d::MakeBuffers()
{
    if (vertexBuffer != nullptr && indexStream != nullptr)
        return true;
    // Drops a buffer that exists without its partner, so that both are made afresh and none leaks.
    Exit();
    GraphicsManager* graphics = GraphicsManager::Instance();
    vertexBuffer = graphics->CreateVertexBuffer(format, ringSize * 4);
    indexStream = graphics->CreateIndexStream(ElementType::UInt16, 6);
    if (vertexBuffer == nullptr || indexStream == nullptr) {
        Exit();
        return false;
    }
    const VertexElement index(VertexUsage::Index, ElementType::UInt16, 1);
    // Six indices serve every slot, because each draw names the slot's first vertex as its base.
    indexStream->WriteElements(QuadGeometry::QuadIndices, index, 0, 6, LockMode::Write);
    return true;
}

void Render2d::Begin2D()
{
    ScreenMatrices::Push(1.0f, 1.0f);
    GraphicsManager* graphics = GraphicsManager::Instance();
    // When the buffers cannot be made, the matrices are still pushed, so End2D's Pop stays
    // matched; the draws then do nothing.
    if (MakeBuffers()) {
        graphics->SetVertexBuffer(vertexBuffer);
        graphics->SetIndexBuffer(indexStream);
    }
    graphics->SetRenderStates(states);
    in2D = true;
}

void Render2d::End2D()
{
    ScreenMatrices::Pop();
    in2D = false;
}

bool Render2d::DrawQuad(const IntRect& rect, Texture* texture, const Color& color, const Vector2* uv, float z)
{
    const Color corners[4] = { color, color, color, color };
    return DrawQuadColors(rect, texture, corners, uv, z);
}

bool Render2d::DrawQuadColors(const IntRect& rect, Texture* texture, const Color* corners, const Vector2* uv, float z)
{
    const bool opened = !in2D;
    if (opened)
        Begin2D();
    bool wrapped = false;
    // MakeBuffers leaves both buffers or neither, so testing one is enough. Without them nothing
    // is drawn and the answer is false.
    if (vertexBuffer != nullptr) {
        static const Vector2 wholeTexture[4] = { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.0f, 1.0f } };
        const Vector2* texCoords = uv != nullptr ? uv : wholeTexture;
        const auto x = float(rect.x);
        const auto y = float(rect.y);
        const auto right = float(rect.x + rect.width);
        const auto bottom = float(rect.y + rect.height);
        QuadGeometry quad = QuadGeometry::Quad();
        const float xs[4] = { x, right, right, x };
        const float ys[4] = { y, y, bottom, bottom };
        for (int i = 0; i < 4; ++i) {
            QuadVertex& vertex = quad.Vertex(i);
            // The colour starts as 0 and is packed in by the next statement. Fields follow
            // QuadVertex's order: x, y, z, colour, u, v.
            vertex = { xs[i], ys[i], z, 0, texCoords[i].x, texCoords[i].y };
            quad.SetVertexColor(i, corners[i]);
        }
        // Slot 3 takes vertices 12 to 15. A quad's vertices are overwritten only when the ring
        // comes round to its slot again.
        const int base = ringSlot * 4;
        vertexBuffer->WriteElements(quad.GetVertices(), format, base, 4, LockMode::Append);
        GraphicsManager* graphics = GraphicsManager::Instance();
        graphics->SetTexture(0, texture);
        graphics->DrawIndexed(&format, indexStream, base, 0, 4, 0, 2, PrimitiveKind::TriangleList);
        ringSlot = (ringSlot + 1) % ringSize;
        // True tells that this quad filled the last slot, not that drawing succeeded. With a
        // ringSize of 100, the quad in slot 99 sets ringSlot back to 0 and answers true.
        wrapped = ringSlot == 0;
    }
    if (opened)
        End2D();
    return wrapped;
}
