/*
 * Keeps the bytes of each level in memory and guards them with one lock per level. LockRect checks
 * the request and hands out a pointer into the level's own vector; UnlockRect ends the lock and
 * marks the level dirty if it was taken for writing. The dirty flag then stays set until
 * MarkLevelClean.
 */
#include "Library/Platform/Render/PlatformTexture.h"

#include "Library/Platform/Render/TextureFormat.h"

#include <algorithm>
#include <utility>

namespace Gfx {

PlatformTexture::PlatformTexture(
    int width, int height, int levelCount, uint32_t usage, Format format, Pool pool, DefaultPoolTicket ticket)
    : width(width)
    , height(height)
    , usage(usage)
    , format(format)
    , pool(pool)
    , levels(levelCount)
    , ticket(std::move(ticket))
{
    // Each surface stores a pointer to this texture and reads its size and format at once, so
    // those members must be set before this loop.
    for (int i = 0; i < levelCount; ++i) {
        levels[i].data.resize(LevelBytes(format, LevelWidth(i), LevelHeight(i)));
        levels[i].surface = std::make_unique<PlatformSurface>(*this, i);
    }
}

PlatformTexture::~PlatformTexture() = default;

int PlatformTexture::FullChainLevels(int width, int height)
{
    int count = 1;
    // For 256 x 64 the larger side halves eight times before it reaches 1, which gives 9 levels.
    for (int side = std::max(width, height); side > 1; side /= 2) {
        ++count;
    }
    return count;
}

int PlatformTexture::LevelWidth(int level) const
{
    // The shorter side runs out first: 64 >> 7 is 0, held at 1.
    return std::max(1, width >> level);
}

int PlatformTexture::LevelHeight(int level) const
{
    return std::max(1, height >> level);
}

bool PlatformTexture::IsLockableRect(int level, const Rect& rect) const
{
    const int w = LevelWidth(level);
    const int h = LevelHeight(level);
    if (rect.left < 0 || rect.top < 0 || rect.right > w || rect.bottom > h || rect.left >= rect.right
        || rect.top >= rect.bottom) {
        return false;
    }
    if (!IsBlockCompressed(format)) {
        return true;
    }
    // The level's end counts as an edge because small levels end inside a block: in a 2 x 2 level,
    // right = 2 must pass.
    const auto onBlockEdge = [](int value, int levelEnd) { return value % 4 == 0 || value == levelEnd; };
    return onBlockEdge(rect.left, w) && onBlockEdge(rect.top, h) && onBlockEdge(rect.right, w)
        && onBlockEdge(rect.bottom, h);
}

RenderResult PlatformTexture::LockRect(int level, const Rect* rect, LockMode mode, LockedRect& locked)
{
    // Cleared before the checks, so a refused lock leaves null bits and zero pitch.
    locked = {};
    if (level < 0 || level >= GetLevelCount() || IsRenderTarget() || levels[level].locked) {
        return RenderResult::InvalidCall;
    }
    const Rect area = rect ? *rect : Rect { 0, 0, LevelWidth(level), LevelHeight(level) };
    if (!IsLockableRect(level, area)) {
        return RenderResult::InvalidCall;
    }
    Level& target = levels[level];
    const int pitch = RowPitch(format, LevelWidth(level));
    const int blockSide = IsBlockCompressed(format) ? 4 : 1;
    locked.pitch = pitch;
    // In a DXT1 level 64 wide the pitch is 128, so left 8, top 4 gives 1 * 128 + 2 * 8 = byte 144.
    locked.bits = target.data.data() + size_t(area.top / blockSide) * pitch
        + size_t(area.left / blockSide) * BytesPerElement(format);
    target.locked = true;
    target.lockedForWriting = mode != LockMode::ReadOnly;
    return RenderResult::Ok;
}

RenderResult PlatformTexture::UnlockRect(int level)
{
    if (level < 0 || level >= GetLevelCount() || !levels[level].locked) {
        return RenderResult::InvalidCall;
    }
    Level& target = levels[level];
    target.locked = false;
    // Keeps an earlier write pending when a read-only lock follows it.
    target.dirty = target.dirty || target.lockedForWriting;
    return RenderResult::Ok;
}

PlatformSurface* PlatformTexture::GetSurfaceLevel(int level)
{
    if (level < 0 || level >= GetLevelCount()) {
        return nullptr;
    }
    return levels[level].surface.get();
}

} // namespace Gfx
