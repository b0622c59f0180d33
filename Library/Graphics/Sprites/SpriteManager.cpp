/*
 * Collects quads into one vertex and one index buffer and draws them together, in virtual-screen
 * units scaled to the current target. Init makes the buffers, the outermost Begin locks them, and
 * AddQuad writes through two cursors that move along. Consecutive quads with the same material
 * form a group, which CloseGroup records in the mesh. The outermost End, or a quad that no longer
 * fits, runs DrawBatch, which shows the groups to the backdrop, unlocks the buffers and draws. The
 * state and the nesting count decide which calls take effect, and a null cursor means no batch can
 * be written.
 */
#include "Library/Graphics/Sprites/SpriteManager.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/Delegate.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderTarget.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sprites/ScreenMatrices.h"

#include <cmath>

SpriteManager::~SpriteManager()
{
    Exit();
}

// Adds states for unlit drawing of texture times vertex colour, without depth or culling. Blending
// is not set here; Init adds it for sprites.
void SpriteManager::AddFlatStates(RenderStateBlock& block)
{
    namespace Id = RenderStateId;
    using namespace RenderValue;
    block.Set(Id::Culling, CullNone);
    block.Set(Id::Lighting, Off);
    block.Set(Id::DepthTest, Off);
    block.Set(Id::AlphaTest, Off);
    block.Set(Id::ColorOperation, OperationModulate, 0);
    block.Set(Id::ColorArgument1, ArgumentTexture, 0);
    block.Set(Id::ColorArgument2, ArgumentDiffuse, 0);
    block.Set(Id::AlphaOperation, OperationModulate, 0);
    block.Set(Id::AlphaArgument1, ArgumentTexture, 0);
    block.Set(Id::AlphaArgument2, ArgumentDiffuse, 0);
    // Ends the texture stages after the first, so that whatever an earlier draw left in stage 1
    // does not mix in.
    block.Set(Id::ColorOperation, OperationDisable, 1);
    block.Set(Id::AlphaOperation, OperationDisable, 1);
    block.Set(Id::MagFilter, FilterLinear, 0);
    block.Set(Id::MinFilter, FilterLinear, 0);
    block.Set(Id::MipFilter, FilterPoint, 0);
    block.Set(Id::Fog, Off);
}

bool SpriteManager::Init()
{
    // A repeated Init first frees the old objects and removes the old exit handler, so neither is
    // doubled.
    Exit();
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->GetExitEvent().Add(Delegate<void>(this, &SpriteManager::Exit));
    format = new VertexFormat(VertexFormat::PositionColorTexCoord());
    batchMesh = new Mesh(graphics->CreateVertexBuffer(*format, vertexCapacity),
        graphics->CreateIndexStream(ElementType::UInt16, indexCapacity));
    spriteStates.Clear();
    AddFlatStates(spriteStates);
    spriteStates.Set(RenderStateId::AlphaBlend, RenderValue::On);
    spriteStates.Set(RenderStateId::SourceBlend, RenderValue::BlendSourceAlpha);
    spriteStates.Set(RenderStateId::DestinationBlend, RenderValue::BlendInverseSourceAlpha);
    // Rectangles and lines share this material, so a run of them stays in one group.
    rectangleMaterial = new Material;
    rectangleMaterial->AddTexture(nullptr);
    rectangleGeometry = new QuadGeometry(QuadGeometry::Quad());
    nesting = 0;
    state = Ready;
    return true;
}

void SpriteManager::Exit()
{
    // The handler is registered only by Init, so it is removed only after one. This lets Exit run
    // repeatedly, from Init, the event and the destructor.
    if (state != NotInitialised)
        GraphicsManager::Instance()->GetExitEvent().Remove(Delegate<void>(this, &SpriteManager::Exit));
    backdrop.Release();
    state = NotInitialised;
    nesting = 0;
    vertexCursor = nullptr;
    indexCursor = nullptr;
    groupMaterial = nullptr;
    delete rectangleGeometry;
    rectangleGeometry = nullptr;
    delete batchMesh;
    batchMesh = nullptr;
    delete format;
    format = nullptr;
    delete rectangleMaterial;
    rectangleMaterial = nullptr;
    spriteStates.Clear();
    savedStates.Clear();
}

void SpriteManager::Begin()
{
    if (state == NotInitialised)
        return;
    // Nested pairs share one batch: Begin, Begin, End, End opens it once and draws it once.
    ++nesting;
    state = BatchOpen;
    if (nesting == 1) {
        groupCount = 0;
        OpenBatch();
    }
}

// Locks both buffers whole and points the cursors at them; without the
// locks the cursors stay null and quads are dropped.
bool SpriteManager::OpenBatch()
{
    ResetBatch();
    groupMaterial = nullptr;
    vertexCursor = nullptr;
    indexCursor = nullptr;
    VertexBuffer* vertices = batchMesh != nullptr ? batchMesh->GetVertexBuffer() : nullptr;
    AttributeStream* indices = batchMesh != nullptr ? batchMesh->GetIndexStream() : nullptr;
    if (vertices == nullptr || indices == nullptr)
        return false;
    if (!vertices->LockStream(0, 0, -1, LockMode::Write)) {
        vertices->UnlockStream();
        return false;
    }
    // When only the index lock fails, the vertex lock is given back too, so no buffer stays locked
    // without a batch.
    if (!indices->Lock(0, -1, LockMode::Write)) {
        indices->Unlock();
        vertices->UnlockStream();
        return false;
    }
    vertexCursor = reinterpret_cast<QuadVertex*>(vertices->GetLockedData());
    indexCursor = reinterpret_cast<uint16_t*>(indices->GetData());
    // The cursors move on with every quad; these keep the start of the data for the backdrop.
    batchVertices = vertexCursor;
    batchIndices = indexCursor;
    return true;
}

void SpriteManager::End()
{
    if (state != BatchOpen)
        return;
    if (--nesting > 0)
        return;
    DrawBatch();
    state = Ready;
}

void SpriteManager::ResetBatch()
{
    groupCount = 0;
    groupBaseVertex = 0;
    groupStartIndex = 0;
    groupVertexCount = 0;
    groupIndexCount = 0;
}

void SpriteManager::CloseGroup()
{
    if (groupIndexCount > 0) {
        // Mesh groups from earlier batches are overwritten before new ones are added. The mesh may
        // therefore hold more groups than are in use, and groupCount tells how many are valid.
        if (groupCount < batchMesh->GetGroupCount())
            batchMesh->SetPrimitiveGroup(
                groupCount, groupBaseVertex, 0, groupVertexCount, groupStartIndex, groupIndexCount / 3, nullptr);
        else
            batchMesh->AddPrimitiveGroup(groupBaseVertex, 0, groupVertexCount, groupStartIndex, groupIndexCount / 3,
                nullptr, PrimitiveKind::TriangleList);
        batchMesh->SetGroupMaterial(groupCount, groupMaterial);
        ++groupCount;
    }
    // The next group starts where this one ended. After two quads of 4 vertices and 6 indices,
    // recorded as 12 / 3 = 4 triangles, the base vertex is 8 and the start index 12.
    groupBaseVertex += groupVertexCount;
    groupStartIndex += groupIndexCount;
    groupVertexCount = 0;
    groupIndexCount = 0;
}

void SpriteManager::DrawBatch()
{
    // The cursor is null when the locks failed or the batch was already drawn.
    if (vertexCursor == nullptr)
        return;
    CloseGroup();
    // The backdrop reads vertices and indices through the locked pointers, so this must come
    // before the unlocking.
    backdrop.Note(*batchMesh, groupCount, batchVertices, batchIndices);
    batchMesh->GetVertexBuffer()->UnlockStream();
    batchMesh->GetIndexStream()->Unlock();
    vertexCursor = nullptr;
    indexCursor = nullptr;
    if (groupCount == 0)
        return;
    // Matrices and sprite states must be in place before the backdrop draws, because it compares
    // them with those of the batch before. The empty batch has already returned, so each push here
    // meets its pop.
    BeginVirtual2D();
    GraphicsManager* graphics = GraphicsManager::Instance();
    savedStates.Clear();
    graphics->SaveRenderStates(spriteStates, savedStates);
    graphics->SetRenderStates(spriteStates);
    backdrop.Draw(*batchMesh, groupCount);
    graphics->SetRenderStates(savedStates);
    EndVirtual2D();
}

// Returns the index count of the current group, this quad included, or 0 when it was dropped. A
// second 6-index quad with the same material gives 12.
int SpriteManager::AddQuad(const QuadGeometry& geometry, Material* material)
{
    if (state != BatchOpen || vertexCursor == nullptr)
        return 0;
    const int vertices = geometry.GetVertexCount();
    const int indices = geometry.GetIndexCount();
    // Tested before the flush below, since geometry larger than a whole empty batch would not fit
    // after it either.
    if (vertices > vertexCapacity || indices > indexCapacity) {
        Debug::Print("!!Warning!! SpriteManager::AddQuad: %d vertices and %d indices do not fit the batch, dropped "
                     "!!Warning!!\n",
            vertices, indices);
        return 0;
    }
    // A full batch is drawn as it stands and started again.
    if (groupBaseVertex + groupVertexCount + vertices > vertexCapacity
        || groupStartIndex + groupIndexCount + indices > indexCapacity) {
        // With room for 100 vertices and 98 used, a quad of 4 comes here. The earlier quads are
        // drawn first and so stay beneath it.
        DrawBatch();
        if (!OpenBatch())
            return 0;
    }
    Append(geometry, material);
    return groupIndexCount;
}

void SpriteManager::Append(const QuadGeometry& geometry, Material* material)
{
    // Quads are not sorted by material, which keeps their drawing order: materials A A B A make
    // three groups.
    if (material != groupMaterial) {
        CloseGroup();
        groupMaterial = material;
    }
    // Indices count from the group's base vertex, so the third 4-vertex quad of a group starts at
    // 8, wherever the group lies in the buffer.
    geometry.AppendTo(vertexCursor, indexCursor, groupVertexCount);
    groupVertexCount += geometry.GetVertexCount();
    groupIndexCount += geometry.GetIndexCount();
}

void SpriteManager::DrawRectangle(const Rect& rect, const Color& color)
{
    if (rectangleGeometry == nullptr)
        return;
    const float xs[4] = { rect.x, rect.x + rect.width, rect.x + rect.width, rect.x };
    const float ys[4] = { rect.y, rect.y, rect.y + rect.height, rect.y + rect.height };
    for (int i = 0; i < 4; ++i) {
        // The one shared quad is overwritten by each call, which works because AddQuad writes its
        // vertices into the batch at once.
        QuadVertex& vertex = rectangleGeometry->Vertex(i);
        vertex.x = xs[i];
        vertex.y = ys[i];
        vertex.z = 0.0f;
        rectangleGeometry->SetVertexColor(i, color);
    }
    AddQuad(*rectangleGeometry, rectangleMaterial);
}

void SpriteManager::DrawLine(const Vector2& from, const Vector2& to, const Color& color, float width)
{
    if (rectangleGeometry == nullptr)
        return;
    Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Makes d half the width long, and the corners lie at right angles to it. From (0, 0) to (10,
    // 0) with width 2, d is (1, 0) and the corners are (0, 1), (0, -1), (10, -1) and (10, 1). A
    // line of no length shrinks to a point instead of dividing by zero.
    d = length > 0.0f ? d * (width / 2.0f / length) : Vector2(0.0f, 0.0f);
    const Vector2 corners[4] = {
        { from.x - d.y, from.y + d.x },
        { from.x + d.y, from.y - d.x },
        { to.x + d.y, to.y - d.x },
        { to.x - d.y, to.y + d.x },
    };
    for (int i = 0; i < 4; ++i) {
        QuadVertex& vertex = rectangleGeometry->Vertex(i);
        vertex.x = corners[i].x;
        vertex.y = corners[i].y;
        vertex.z = 0.0f;
        rectangleGeometry->SetVertexColor(i, color);
    }
    AddQuad(*rectangleGeometry, rectangleMaterial);
}

// Converts in place and by the screen's size, not the current target's: on a screen 1600 wide with
// a virtual width of 800, x = 400 becomes 200.
void SpriteManager::PixelToVirtual(Vector2& point) const
{
    const GraphicsManager* graphics = GraphicsManager::Instance();
    point.x = point.x / float(graphics->GetScreenWidth()) * float(virtualWidth);
    point.y = point.y / float(graphics->GetScreenHeight()) * float(virtualHeight);
}

void SpriteManager::WorldToScreen(const Vector3& point, Vector2* out) const
{
    const GraphicsManager* graphics = GraphicsManager::Instance();
    Vector3 n;
    // The projected x and y run from -1 to 1 across the screen, with y upwards. The result is in
    // pixels, not virtual units: on 1280 x 720, (0, 0) gives (640, 360) and y = 1 gives the top
    // row.
    graphics->Project(n, point, 1);
    const auto width = float(graphics->GetScreenWidth());
    const auto height = float(graphics->GetScreenHeight());
    *out = Vector2((n.x + 1.0f) * width / 2.0f, height / 2.0f * (1.0f - n.y));
}

float SpriteManager::VirtualToViewX(float x) const
{
    const auto w = float(GraphicsManager::Instance()->GetRenderTarget()->GetWidth());
    // The same mapping as the view matrix of BeginVirtual2D: with a target 1280 wide and a virtual
    // width of 800, 0 gives -640 and 400 gives 0.
    return w / float(virtualWidth) * x - w / 2.0f;
}

float SpriteManager::VirtualToViewY(float y) const
{
    const auto h = float(GraphicsManager::Instance()->GetRenderTarget()->GetHeight());
    // The negative divisor turns y upwards: with a target 720 high and a virtual height of 600, 0
    // gives 360 and 600 gives -360.
    return h / -float(virtualHeight) * y + h / 2.0f;
}

// A virtual point (x, y) lands on the pixel (x w / 800, y h / 600) of the
// current target.
void SpriteManager::BeginVirtual2D()
{
    const RenderTarget* target = GraphicsManager::Instance()->GetRenderTarget();
    ScreenMatrices::Push(
        float(target->GetWidth()) / float(virtualWidth), float(target->GetHeight()) / float(virtualHeight));
}

void SpriteManager::EndVirtual2D()
{
    ScreenMatrices::Pop();
}

// Both sizes are divisors elsewhere and must not be zero. The scale is applied when a batch is
// drawn, so a change while one is open also moves the quads already in it.
void SpriteManager::SetVirtualSize(int width, int height)
{
    virtualWidth = width;
    virtualHeight = height;
}
