// A vertex or index buffer of the platform render layer.
//
// Every back-end keeps the buffer's bytes in ordinary memory, as a managed
// buffer keeps its system copy, so the game can always read back what it
// wrote: collision and picking do. The null device draws nothing from them;
// the GL device copies what a draw needs into a GPU buffer object first.
// All buffers behave as managed: they survive a device reset untouched.
//
// Lock hands out a pointer into the buffer; a range outside the buffer is
// refused with null. Locks may nest (each needs its Unlock). A Discard lock
// fills the whole buffer with a junk pattern first, so code that relies on
// old contents after discarding shows up in tests instead of on some drivers.
// Every lock that may write widens the span of changed bytes, when it is
// taken and again when it is let go, and a back-end with a copy of its own
// reads that span and narrows it as it takes the bytes over.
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
    virtual ~PlatformBuffer() = default;
    PlatformBuffer(const PlatformBuffer&) = delete;
    PlatformBuffer& operator=(const PlatformBuffer&) = delete;

    size_t GetSize() const { return data.size(); }
    Format GetIndexFormat() const { return indexFormat; }
    bool IsIndexBuffer() const { return indexFormat != Format::Unknown; }
    bool IsLocked() const { return lockCount > 0; }

    // size 0 locks from offset to the end.
    uint8_t* Lock(size_t offset, size_t size, LockMode mode);
    RenderResult Unlock();

    const uint8_t* Data() const { return data.data(); }

    // The bytes [begin, end) that locks may have written since a back-end
    // last took them; begin == end when none.
    size_t GetChangedBegin() const { return changedBegin; }
    size_t GetChangedEnd() const { return changedEnd; }
    bool HasChanges() const { return changedBegin < changedEnd; }

protected:
    // Every byte counts as changed again.
    void MarkAllChanged();
    // The back-end has taken over [begin, end). The changed span stays one
    // span, so it narrows only when the range takes one of its ends.
    void MarkTaken(size_t begin, size_t end);

private:
    void MarkChanged(size_t begin, size_t end);

    std::vector<uint8_t> data;
    Format indexFormat;
    int lockCount = 0;
    // The span the locks held now may write.
    bool writableLocked = false;
    size_t writableBegin = 0;
    size_t writableEnd = 0;
    size_t changedBegin = 0;
    size_t changedEnd = 0;
};

} // namespace Gfx
