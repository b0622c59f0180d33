// A vertex or index buffer of the platform render layer.
//
// Every back-end keeps buffers in ordinary memory (the null device because it
// draws nothing, the GL device because it draws from client arrays), so the
// game can always read back what it wrote: collision and picking do. All
// buffers behave as managed: they survive a device reset untouched.
//
// Lock hands out a pointer into the buffer; a range outside the buffer is
// refused with null. Locks may nest (each needs its Unlock). A Discard lock
// fills the whole buffer with a junk pattern first, so code that relies on
// old contents after discarding shows up in tests instead of on some drivers.
#pragma once

#include "Library/Platform/Render/RenderTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Gfx {

class PlatformBuffer
{
public:
    // Byte written over a buffer's contents by a Discard lock.
    static constexpr uint8_t DiscardedByte = 0xCD;

    // indexFormat is Index16 or Index32 for index buffers, Unknown for
    // vertex data.
    PlatformBuffer(size_t bytes, Format indexFormat);

    size_t GetSize() const { return data.size(); }
    Format GetIndexFormat() const { return indexFormat; }
    bool IsIndexBuffer() const { return indexFormat != Format::Unknown; }
    bool IsLocked() const { return lockCount > 0; }

    // size 0 locks from offset to the end.
    uint8_t* Lock(size_t offset, size_t size, LockMode mode);
    RenderResult Unlock();

    const uint8_t* Data() const { return data.data(); }

private:
    std::vector<uint8_t> data;
    Format indexFormat;
    int lockCount = 0;
};

} // namespace Gfx
