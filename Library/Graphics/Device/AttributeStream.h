// One attribute of a vertex buffer, or one index buffer, seen as a typed
// array: a device buffer, the element that says where the attribute lies in
// each vertex and how it is stored, and the number of items.
//
// Contract:
// - Locks nest: the first Lock fixes the range and mode, later ones only
//   count, and the last Unlock releases the device buffer.
// - WriteElements and ReadElements copy between the stream and a caller's
//   array of another layout, converting between storage types where a rule
//   exists (integer widths, fixed point, packed colours); a pair of types
//   without a rule writes nothing. A 32-bit value that does not fit a 16-bit
//   stream keeps its low 16 bits and is reported, never silently.
// - Reference counted; the owner (vertex buffer, mesh, sprite manager)
//   releases it. When destroyed it takes itself out of the graphics
//   manager's binding record and returns its device buffer to the graphics
//   layer, unless a vertex buffer owns that buffer.
// - Main thread only.
#pragma once

#include "Library/Graphics/Device/ReferencedObject.h"
#include "Library/Graphics/Device/VertexElement.h"

#include <cstdint>

struct DeviceBuffer;

class AttributeStream : public ReferencedObject
{
public:
    struct LockRecord
    {
        uint8_t* data = nullptr;
        int byteOffset = 0;
        int byteLength = 0;
        int mode = 0;
        int lockCount = 0;
    };

    AttributeStream(DeviceBuffer* deviceBuffer, const VertexElement& element, int count);
    ~AttributeStream() override;

    // count -1 runs to the end. True when a data pointer was obtained.
    bool Lock(int first, int count, int mode);
    void Unlock();
    uint8_t* GetData() const { return lock != nullptr ? lock->data : nullptr; }
    bool IsLocked() const { return lock != nullptr; }

    const VertexElement& GetElement() const { return element; }
    int GetCount() const { return count; }
    DeviceBuffer* GetDeviceBuffer() const { return deviceBuffer; }
    void SetOwnsBuffer(bool owns) { ownsBuffer = owns; }

    // count items from the caller's array (item i at source + i x stride +
    // offset of sourceElement) into the stream from item first.
    void WriteElements(const void* source, const VertexElement& sourceElement, int first, int count, int mode);
    // The same copy the other way, read-only.
    void ReadElements(void* destination, const VertexElement& destinationElement, int first, int count);

private:
    void Copy(const uint8_t* from, const VertexElement& fromElement, uint8_t* to, const VertexElement& toElement,
        int count) const;

    DeviceBuffer* deviceBuffer;
    // The record of the lock under way (null when none), kept in the stream
    // so that a buffer filled every frame allocates nothing.
    LockRecord* lock = nullptr;
    LockRecord lockRecord;
    int count;
    bool ownsBuffer = true;
    VertexElement element;
};
