/*
 * Exercises the textures, buffers and vertex declarations a created null device hands out, then
 * the indexed draws that consume them. Bad creation requests return null, while misuse of an
 * existing resource returns InvalidCall, or a null pointer for a buffer lock. Locks give direct
 * pointers into the storage and must be paired with unlocks, since a draw refuses locked indices.
 * The draw tests share a fixture that binds a small valid mesh and opens a scene, so each of them
 * can spoil one condition at a time.
 */
#include "CreatedNullDevice.h"

#include <cstring>

using namespace Gfx;

using RenderResources = CreatedNullDevice;

namespace {

// One row of arguments for CreateTexture; the text in front is printed when that row fails.
struct TextureRequest
{
    const char* what;
    int width, height, levels;
    uint32_t usage;
    Format format;
    Pool pool;
};

} // namespace

// ---- textures -----------------------------------------------------------------

TEST_F(RenderResources, TextureWithZeroLevelsGetsTheFullChain)
{
    // Zero levels asks for mips down to 1 x 1. The width goes 128, 64, 32, 16, 8, 4, 2, 1, which
    // makes eight levels, numbered 0 to 7. The height reaches 1 at level 5 and is held there
    // instead of dropping to 0, and level 8 is past the end.
    auto texture = device.CreateTexture(128, 32, 0, Usage::None, Format::A8R8G8B8, Pool::Managed);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetLevelCount(), 8);
    EXPECT_EQ(texture->LevelWidth(7), 1);
    EXPECT_EQ(texture->LevelHeight(6), 1);
    EXPECT_EQ(texture->GetSurfaceLevel(2)->GetWidth(), 32);
    EXPECT_EQ(texture->GetSurfaceLevel(8), nullptr);
}

TEST_F(RenderResources, RefusesTexturesItCannotMake)
{
    // The rows differ from a valid request in one respect. A 16 x 16 texture has a chain of 16, 8,
    // 4, 2, 1, so five levels are the most it can have and six are refused. A render target needs
    // the default pool and an uncompressed format.
    const TextureRequest refused[] = {
        { "zero width", 0, 16, 1, Usage::None, Format::A8R8G8B8, Pool::Managed },
        { "more levels than the chain", 16, 16, 6, Usage::None, Format::A8R8G8B8, Pool::Managed },
        { "larger than the caps", 8192, 16, 1, Usage::None, Format::A8R8G8B8, Pool::Managed },
        { "palette", 16, 16, 1, Usage::None, Format::P8, Pool::Managed },
        { "depth format", 16, 16, 1, Usage::None, Format::D16, Pool::Managed },
        { "managed render target", 16, 16, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Managed },
        { "compressed render target", 16, 16, 1, Usage::RenderTarget, Format::DXT1, Pool::Default },
    };
    for (const TextureRequest& r : refused) {
        EXPECT_EQ(device.CreateTexture(r.width, r.height, r.levels, r.usage, r.format, r.pool), nullptr) << r.what;
    }
}

TEST_F(RenderResources, LockedRectanglePointsIntoTheLevelAndWritesStay)
{
    // Level 1 of an 8 x 8 texture is 4 x 4. At four bytes a pixel its rows are 16 bytes apart, and
    // the pitch stays that of the whole level even though the rectangle is two pixels wide.
    auto texture = device.CreateTexture(8, 8, 2, Usage::None, Format::A8R8G8B8, Pool::Managed);
    const Rect rect { 2, 1, 4, 3 };
    LockedRect locked;
    ASSERT_EQ(texture->LockRect(1, &rect, LockMode::Write, locked), RenderResult::Ok);
    EXPECT_EQ(locked.pitch, 16);
    const uint32_t red = 0xFFFF0000;
    // The pointer already stands at the rectangle's corner, x 2 and y 1, which is byte 1 * 16 + 2
    // * 4 = 24 of the level.
    std::memcpy(locked.bits, &red, 4);
    ASSERT_EQ(texture->UnlockRect(1), RenderResult::Ok);

    std::vector<uint32_t> pixels;
    ASSERT_EQ(device.ReadSurface(*texture->GetSurfaceLevel(1), pixels), RenderResult::Ok);
    ASSERT_EQ(pixels.size(), 16u);
    EXPECT_EQ(pixels[1 * 4 + 2], red);
    // The neighbour was inside the locked rectangle but was not written, so it still holds the
    // zero the level started with.
    EXPECT_EQ(pixels[1 * 4 + 3], 0u);
}

TEST_F(RenderResources, RefusesLocksOutsideTheRules)
{
    auto texture = device.CreateTexture(16, 16, 1, Usage::None, Format::DXT1, Pool::Managed);
    auto target = device.CreateTexture(16, 16, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default);
    LockedRect locked;
    // Right and bottom edges are exclusive, so 17 reaches one pixel past a 16-wide level.
    const Rect outside { 0, 0, 17, 4 };
    // DXT1 stores 4 x 4 pixel blocks, and a left edge at 2 would cut through one.
    const Rect throughBlocks { 2, 0, 8, 4 };
    // Left equals right, so the rectangle has no area.
    const Rect empty { 4, 4, 4, 8 };
    EXPECT_EQ(texture->LockRect(0, &outside, LockMode::Write, locked), RenderResult::InvalidCall);
    EXPECT_EQ(texture->LockRect(0, &throughBlocks, LockMode::Write, locked), RenderResult::InvalidCall);
    EXPECT_EQ(texture->LockRect(0, &empty, LockMode::Write, locked), RenderResult::InvalidCall);
    EXPECT_EQ(texture->LockRect(1, nullptr, LockMode::Write, locked), RenderResult::InvalidCall);
    // The render target is refused even for its whole level, so its contents cannot be reached
    // through a lock.
    EXPECT_EQ(target->LockRect(0, nullptr, LockMode::Write, locked), RenderResult::InvalidCall);
    // The failed locks above must not have left the level locked, otherwise this unlock would
    // succeed.
    EXPECT_EQ(texture->UnlockRect(0), RenderResult::InvalidCall);

    ASSERT_EQ(texture->LockRect(0, nullptr, LockMode::Write, locked), RenderResult::Ok);
    // A texture level takes one lock at a time, unlike the buffers below, whose locks nest.
    EXPECT_EQ(texture->LockRect(0, nullptr, LockMode::Write, locked), RenderResult::InvalidCall);
}

TEST_F(RenderResources, CompressedLevelsAreAddressedByBlocks)
{
    auto texture = device.CreateTexture(16, 8, 1, Usage::None, Format::DXT5, Pool::Managed);
    LockedRect whole;
    ASSERT_EQ(texture->LockRect(0, nullptr, LockMode::Write, whole), RenderResult::Ok);
    // The width of 16 pixels is four blocks, and a DXT5 block takes 16 bytes, so the pitch of 64
    // spans a row of blocks, not a row of pixels.
    EXPECT_EQ(whole.pitch, 4 * 16);
    texture->UnlockRect(0);

    const Rect secondRowSecondBlock { 4, 4, 8, 8 };
    LockedRect part;
    ASSERT_EQ(texture->LockRect(0, &secondRowSecondBlock, LockMode::Write, part), RenderResult::Ok);
    // One block row down is 64 bytes and one block across is 16, so the pointer moves by 80. The
    // comparison with the earlier lock needs the storage to stay in place between locks.
    EXPECT_EQ(part.bits - whole.bits, 64 + 16);
}

TEST_F(RenderResources, OnlyWritingLocksMarkALevelForUpload)
{
    auto texture = device.CreateTexture(4, 4, 1, Usage::None, Format::L8, Pool::Managed);
    // Clearing the flag first makes sure that what is seen later comes from the locks and not from
    // creation.
    texture->MarkLevelClean(0);
    LockedRect locked;
    texture->LockRect(0, nullptr, LockMode::ReadOnly, locked);
    texture->UnlockRect(0);
    EXPECT_FALSE(texture->IsLevelDirty(0));
    texture->LockRect(0, nullptr, LockMode::Write, locked);
    texture->UnlockRect(0);
    EXPECT_TRUE(texture->IsLevelDirty(0));
}

// ---- buffers -------------------------------------------------------------------------

TEST_F(RenderResources, BufferLocksStayInsideTheBuffer)
{
    auto buffer = device.CreateVertexBuffer(64);
    // 60 + 8 is 68, past the 64 bytes. The next offset, 65, is already outside, so it fails even
    // with size 0.
    EXPECT_EQ(buffer->Lock(60, 8, LockMode::Write), nullptr);
    EXPECT_EQ(buffer->Lock(65, 0, LockMode::Write), nullptr);
    uint8_t* tail = buffer->Lock(48, 0, LockMode::Write);
    ASSERT_NE(tail, nullptr);
    // This takes a second lock while the first is held. Two unlocks then match the two locks, and
    // the third has nothing left to release.
    EXPECT_EQ(tail - buffer->Lock(0, 0, LockMode::ReadOnly), 48);
    EXPECT_EQ(buffer->Unlock(), RenderResult::Ok);
    EXPECT_EQ(buffer->Unlock(), RenderResult::Ok);
    EXPECT_EQ(buffer->Unlock(), RenderResult::InvalidCall);
    EXPECT_EQ(device.CreateVertexBuffer(0), nullptr);
    // Index buffers accept index formats, so a colour format gives null.
    EXPECT_EQ(device.CreateIndexBuffer(12, Format::A8R8G8B8), nullptr);
}

TEST_F(RenderResources, DiscardLosesTheOldContentsAndAppendKeepsThem)
{
    auto buffer = device.CreateIndexBuffer(8, Format::Index16);
    // Offset 0 with size 0 covers the whole buffer, so all eight bytes may be filled.
    std::memset(buffer->Lock(0, 0, LockMode::Write), 7, 8);
    buffer->Unlock();
    EXPECT_EQ(buffer->Lock(4, 4, LockMode::Append)[0], 7);
    buffer->Unlock();
    // The lock asks for bytes 0 to 3 but byte 6 is checked: a discard overwrites the whole buffer,
    // not just the requested range. This keeps callers from relying on old data after a discard.
    EXPECT_EQ(buffer->Lock(0, 4, LockMode::Discard)[6], PlatformBuffer::DiscardedByte);
    buffer->Unlock();
}

TEST_F(RenderResources, DeclarationsNeedDistinctUsagesAndKnownStreams)
{
    // Offsets follow the sizes: Float3 takes 12 bytes, so the first coordinates start at 12, and
    // Float2 takes 8, so the second start at 20.
    const DeclarationElement position { 0, 0, DeclType::Float3, DeclUsage::Position, 0 };
    const DeclarationElement uv0 { 0, 12, DeclType::Float2, DeclUsage::TexCoord, 0 };
    const DeclarationElement uv1 { 0, 20, DeclType::Float2, DeclUsage::TexCoord, 1 };
    // Streams are numbered from 0, so MaxStreams is the first number out of range.
    const DeclarationElement badStream { MaxStreams, 0, DeclType::Color, DeclUsage::Color, 0 };

    const DeclarationElement good[] = { position, uv0, uv1 };
    // What must be unique is the usage together with its index. The two coordinate sets above
    // share a usage and differ in index, so they may stand side by side, while uv0 twice may not.
    const DeclarationElement twice[] = { position, uv0, uv0 };
    const DeclarationElement outside[] = { position, badStream };
    auto declaration = device.CreateVertexDeclaration(good);
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->GetElements().size(), 3u);
    EXPECT_EQ(device.CreateVertexDeclaration(twice), nullptr);
    EXPECT_EQ(device.CreateVertexDeclaration(outside), nullptr);
}

// ---- draws --------------------------------------------------------------------------------

namespace {

// Four vertices of position and colour (16 bytes each) and six 16-bit
// indices, bound and inside a scene.
class RenderDraws : public CreatedNullDevice
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the buffers below come from the device it
        // creates.
        CreatedNullDevice::SetUp();
        const DeclarationElement elements[]
            = { { 0, 0, DeclType::Float3, DeclUsage::Position, 0 }, { 0, 12, DeclType::Color, DeclUsage::Color, 0 } };
        declaration = device.CreateVertexDeclaration(elements);
        vertices = device.CreateVertexBuffer(4 * 16);
        indices = device.CreateIndexBuffer(6 * 2, Format::Index16);
        SetIndices({ 0, 1, 2, 2, 1, 3 });
        device.SetVertexDeclaration(declaration.get());
        device.SetStreamSource(0, vertices.get(), 0, 16);
        device.SetIndices(indices.get());
        // Draws are accepted inside a scene only, so it stays open for the tests.
        device.BeginScene();
    }

    // Replaces all six indices. The array is 12 bytes, exactly the size of the buffer, and the
    // unlock is needed because a draw refuses locked indices.
    void SetIndices(std::array<uint16_t, 6> values)
    {
        std::memcpy(indices->Lock(0, 0, LockMode::Write), values.data(), sizeof(values));
        indices->Unlock();
    }

    // Keeps the declared vertex range fixed at four vertices from 0, so a test varies just the
    // base vertex, the first index and the triangle count.
    RenderResult Draw(int baseVertex, int startIndex, int triangles)
    {
        return device.DrawIndexedPrimitive(PrimitiveType::TriangleList, baseVertex, 0, 4, startIndex, triangles);
    }

    // The device is handed raw pointers to these, so the fixture owns them and keeps them alive
    // while they are bound.
    std::unique_ptr<PlatformVertexDeclaration> declaration;
    std::unique_ptr<PlatformBuffer> vertices;
    std::unique_ptr<PlatformBuffer> indices;
};

} // namespace

TEST_F(RenderDraws, RecordsADrawThatFitsItsBuffers)
{
    device.ClearCalls();
    EXPECT_EQ(Draw(0, 0, 2), RenderResult::Ok);
    const DeviceCall draw { CallKind::DrawIndexedPrimitive, { uint32_t(PrimitiveType::TriangleList), 0, 0, 4, 0, 2 } };
    EXPECT_EQ(device.Calls(), std::vector<DeviceCall> { draw });
}

TEST_F(RenderDraws, RefusesDrawsThatWouldReadPastABuffer)
{
    // Two triangles need six indices, and 3 + 6 = 9 is more than the six in the buffer.
    EXPECT_EQ(Draw(0, 3, 2), RenderResult::InvalidCall) << "indices past the index buffer";
    // Index 3 plus base 1 is vertex 4, but the buffer ends with vertex 3.
    EXPECT_EQ(Draw(1, 0, 2), RenderResult::InvalidCall) << "base vertex pushes index 3 past the vertices";
    EXPECT_EQ(Draw(0, 0, 0), RenderResult::InvalidCall) << "no primitives";
    SetIndices({ 0, 1, 2, 2, 1, 4 });
    EXPECT_EQ(Draw(0, 0, 2), RenderResult::InvalidCall) << "an index past the vertices";
    // One triangle reads indices 0, 1 and 2, so the bad value in the last place does not count.
    // The check looks at the indices a draw uses, not at the whole buffer.
    EXPECT_EQ(Draw(0, 0, 1), RenderResult::Ok) << "the first triangle alone still fits";
    EXPECT_EQ(Draw(-1, 0, 1), RenderResult::InvalidCall) << "negative vertex";
}

TEST_F(RenderDraws, RefusesDrawsWithMissingOrLockedInput)
{
    // The last vertex would end at 4 + 4 * 16 = 68, past the 64 bytes.
    device.SetStreamSource(0, vertices.get(), 4, 16);
    EXPECT_EQ(Draw(0, 0, 2), RenderResult::InvalidCall) << "stream offset pushes the last vertex out";
    device.SetStreamSource(0, indices.get(), 0, 16);
    EXPECT_EQ(Draw(0, 0, 2), RenderResult::InvalidCall) << "index buffer as vertex stream";
    // Valid input is bound again before the next case, so each refusal has one cause.
    device.SetStreamSource(0, vertices.get(), 0, 16);
    indices->Lock(0, 0, LockMode::Write);
    EXPECT_EQ(Draw(0, 0, 2), RenderResult::InvalidCall) << "locked indices";
    indices->Unlock();
    device.SetVertexDeclaration(nullptr);
    EXPECT_EQ(Draw(0, 0, 2), RenderResult::InvalidCall) << "no declaration";
    device.SetVertexDeclaration(declaration.get());
    device.EndScene();
    EXPECT_EQ(Draw(0, 0, 2), RenderResult::InvalidCall) << "outside the scene";
}

TEST(RenderIndexCount, FollowsThePrimitiveType)
{
    EXPECT_EQ(PlatformRenderDevice::IndexCount(PrimitiveType::TriangleList, 4), 12);
    EXPECT_EQ(PlatformRenderDevice::IndexCount(PrimitiveType::LineList, 4), 8);
    EXPECT_EQ(PlatformRenderDevice::IndexCount(PrimitiveType::TriangleStrip, 4), 6);
    EXPECT_EQ(PlatformRenderDevice::IndexCount(PrimitiveType::TriangleFan, 4), 6);
    EXPECT_EQ(PlatformRenderDevice::IndexCount(PrimitiveType::PointList, 4), 4);
}
