#include "Library/Platform/Render/PlatformBuffer.h"

#include <algorithm>

namespace Gfx {

PlatformBuffer::PlatformBuffer(size_t bytes, Format indexFormat)
    : data(bytes)
    , indexFormat(indexFormat)
{
}

uint8_t* PlatformBuffer::Lock(size_t offset, size_t size, LockMode mode)
{
    if (offset > data.size() || size > data.size() - offset) {
        return nullptr;
    }
    if (mode == LockMode::Discard) {
        std::fill(data.begin(), data.end(), DiscardedByte);
    }
    ++lockCount;
    return data.data() + offset;
}

RenderResult PlatformBuffer::Unlock()
{
    if (lockCount == 0) {
        return RenderResult::InvalidCall;
    }
    --lockCount;
    return RenderResult::Ok;
}

} // namespace Gfx
