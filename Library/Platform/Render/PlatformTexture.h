// A texture of the platform render layer: a chain of levels, each a
// surface, with lock and unlock of rectangles.
//
// Every back-end keeps a CPU copy of every level (the GL device uploads a
// level the next time the texture is bound after it was written), so the
// game can always read back what it wrote. Render targets (Usage::RenderTarget,
// always Pool::Default) cannot be locked; they are drawn into and copied.
// A level can be locked once at a time; a rectangle outside the level, or
// one that cuts through the 4 x 4 blocks of a compressed format, is refused.
#pragma once

#include "Library/Platform/Render/DefaultPoolTicket.h"
#include "Library/Platform/Render/PlatformSurface.h"
#include "Library/Platform/Render/RenderTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Gfx {

class PlatformTexture
{
public:
    // levels must already be resolved (1 or more, at most FullChainLevels).
    PlatformTexture(
        int width, int height, int levels, uint32_t usage, Format format, Pool pool, DefaultPoolTicket ticket);
    virtual ~PlatformTexture();
    PlatformTexture(const PlatformTexture&) = delete;
    PlatformTexture& operator=(const PlatformTexture&) = delete;

    // 1 plus the number of times the larger side can be halved.
    static int FullChainLevels(int width, int height);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetLevelCount() const { return int(levels.size()); }
    uint32_t GetUsage() const { return usage; }
    Format GetFormat() const { return format; }
    Pool GetPool() const { return pool; }
    bool IsRenderTarget() const { return (usage & Usage::RenderTarget) != 0; }

    int LevelWidth(int level) const;
    int LevelHeight(int level) const;

    // A null rectangle locks the whole level.
    RenderResult LockRect(int level, const Rect* rect, LockMode mode, LockedRect& locked);
    RenderResult UnlockRect(int level);

    // Null for a level that does not exist.
    PlatformSurface* GetSurfaceLevel(int level);

    uint8_t* LevelData(int level) { return levels[level].data.data(); }

    // Whether a level was written through a lock since MarkLevelClean.
    bool IsLevelDirty(int level) const { return levels[level].dirty; }
    void MarkLevelClean(int level) { levels[level].dirty = false; }

private:
    struct Level
    {
        std::vector<uint8_t> data;
        bool locked = false;
        bool lockedForWriting = false;
        bool dirty = true;
        std::unique_ptr<PlatformSurface> surface;
    };

    bool IsLockableRect(int level, const Rect& rect) const;

    int width, height;
    uint32_t usage;
    Format format;
    Pool pool;
    std::vector<Level> levels;
    DefaultPoolTicket ticket;
};

} // namespace Gfx
