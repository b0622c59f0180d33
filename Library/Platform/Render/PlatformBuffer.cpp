/*
 * Holds a buffer's bytes in CPU memory with one range of changes not yet taken. Lock and Unlock
 * widen that range, and MarkTaken shrinks it. Being a single range, it also covers untouched bytes
 * between two separate writes.
 */
#include "Library/Platform/Render/PlatformBuffer.h"

#include <algorithm>

namespace Gfx {

PlatformBuffer::PlatformBuffer(size_t bytes, Format indexFormat)
    : data(bytes)
    , indexFormat(indexFormat)
{
    MarkAllChanged();
}

uint8_t* PlatformBuffer::Lock(size_t offset, size_t size, LockMode mode)
{
    // Testing the offset first keeps the subtraction from wrapping, and no sum of the two can
    // overflow.
    if (offset > data.size() || size > data.size() - offset) {
        return nullptr;
    }
    if (mode == LockMode::Discard) {
        std::fill(data.begin(), data.end(), DiscardedByte);
        MarkAllChanged();
    }
    if (mode != LockMode::ReadOnly) {
        // Size 0 means up to the end: offset 40 in 100 bytes marks 40 to 100. Nested writable
        // locks share one range, kept until the last Unlock.
        const size_t end = size == 0 ? data.size() : offset + size;
        writableBegin = writableLocked ? std::min(writableBegin, offset) : offset;
        writableEnd = writableLocked ? std::max(writableEnd, end) : end;
        writableLocked = true;
        MarkChanged(offset, end);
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
    // Whatever was written while the lock was held counts, even after a
    // back-end took the range in between.
    if (writableLocked) {
        MarkChanged(writableBegin, writableEnd);
        writableLocked = lockCount > 0;
    }
    return RenderResult::Ok;
}

void PlatformBuffer::MarkAllChanged()
{
    changedBegin = 0;
    changedEnd = data.size();
}

void PlatformBuffer::MarkChanged(size_t begin, size_t end)
{
    if (!HasChanges()) {
        changedBegin = begin;
        changedEnd = end;
        return;
    }
    changedBegin = std::min(changedBegin, begin);
    changedEnd = std::max(changedEnd, end);
}

void PlatformBuffer::MarkTaken(size_t begin, size_t end)
{
    // With 10 to 50 changed, taking 0 to 20 leaves 20 to 50. Taking 20 to 30 changes nothing, as
    // one range cannot hold a gap.
    if (begin <= changedBegin && end >= changedEnd) {
        changedBegin = changedEnd = 0;
    } else if (begin <= changedBegin && end > changedBegin) {
        changedBegin = end;
    } else if (end >= changedEnd && begin < changedEnd) {
        changedEnd = begin;
    }
}

} // namespace Gfx
