/*
 * Moves vertex attributes and indices between a caller's memory and a device buffer. WriteElements
 * and ReadElements lock a range, pass both layouts to Copy and unlock again. Copy takes whole
 * blocks or single items by memcpy when the storage types match, and otherwise has ConvertItem
 * convert item by item. The lock record is shared by nested locks, so each Lock, even a failed
 * one, needs its Unlock.
 */
#include "Library/Graphics/Device/AttributeStream.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Copying the bytes works at any address; an attribute inside a vertex need not be aligned for T.
template <class T> void Store(uint8_t* to, T value)
{
    std::memcpy(to, &value, sizeof(T));
}

template <class T> T Load(const uint8_t* from)
{
    T value;
    std::memcpy(&value, from, sizeof(T));
    return value;
}

// value x 2^shift, truncated toward zero, clamped to T's range.
template <class T> T FixedPoint(float value, int shift)
{
    // The clamp comes before the cast, because casting a number outside T's range is undefined.
    // With shift 15, 0.5 becomes 16384, while 1.0 becomes 32768 and is held at 32767 for int16_t.
    const double scaled = std::trunc(double(value) * std::ldexp(1.0, shift));
    return T(std::clamp(scaled, double(std::numeric_limits<T>::min()), double(std::numeric_limits<T>::max())));
}

uint32_t ColorByte(float value)
{
    // The fraction is cut off, not rounded: 0.5 gives 127 and 1.0 gives 255.
    return uint32_t(int64_t(value * 255.0f)) & 0xFF;
}

// Alpha goes into the top byte, then red, green and blue. Three components take alpha as 1, so (1,
// 0.5, 0) packs to 0xFFFF7F00.
uint32_t PackColor(const uint8_t* from, int components)
{
    const float red = Load<float>(from);
    const float green = Load<float>(from + 4);
    const float blue = Load<float>(from + 8);
    const float alpha = components == 4 ? Load<float>(from + 12) : 1.0f;
    return ColorByte(alpha) << 24 | ColorByte(red) << 16 | ColorByte(green) << 8 | ColorByte(blue);
}

// One item of another type; false when no rule converts S to D.
bool ConvertItem(const uint8_t* from, const VertexElement& s, uint8_t* to, const VertexElement& d, int64_t& tooWide)
{
    using namespace ElementType;
    const int n = s.componentCount;
    // A colour turns all its floats into one 32-bit value, so it is handled before the loop that
    // works component by component.
    if (s.elementType == Float32 && d.elementType == UInt32) {
        Store(to, PackColor(from, n));
        return true;
    }
    for (int c = 0; c < n; ++c) {
        const uint8_t* in = from + c * ComponentBytes(s.elementType);
        uint8_t* out = to + c * ComponentBytes(d.elementType);
        if (s.elementType == UInt32 && d.elementType == UInt16) {
            const uint32_t value = Load<uint32_t>(in);
            // Only the last value that did not fit is remembered for the message in Copy; 70000,
            // for example, is stored as 4464.
            if (value > 0xFFFF)
                tooWide = value;
            Store(out, uint16_t(value));
        } else if (s.elementType == UInt16 && d.elementType == UInt32) {
            Store(out, uint32_t(Load<uint16_t>(in)));
        } else if (s.elementType == Float32 && d.elementType == UInt16) {
            Store(out, FixedPoint<uint16_t>(Load<float>(in), d.fixedPointShift));
        } else if (s.elementType == Float32 && d.elementType == Int16) {
            Store(out, FixedPoint<int16_t>(Load<float>(in), d.fixedPointShift));
        } else if (s.elementType == Float32 && d.elementType == UInt8) {
            Store(out, FixedPoint<uint8_t>(Load<float>(in), d.fixedPointShift));
        } else if (s.elementType == Float32 && d.elementType == Int8) {
            Store(out, FixedPoint<int8_t>(Load<float>(in), d.fixedPointShift));
        } else if (s.elementType == UInt8 && d.elementType == Float32) {
            Store(out, float(std::ldexp(double(Load<uint8_t>(in)), -s.fixedPointShift)));
        } else if (s.elementType == UInt16 && d.elementType == Float32) {
            Store(out, float(std::ldexp(double(Load<uint16_t>(in)), -s.fixedPointShift)));
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

AttributeStream::AttributeStream(DeviceBuffer* deviceBuffer, const VertexElement& element, int count)
    : deviceBuffer(deviceBuffer)
    , count(count)
    , element(element)
{
}

AttributeStream::~AttributeStream()
{
    // Nested locks are unwound to the last one, so that the device buffer is unlocked before it is
    // freed.
    while (lock != nullptr)
        Unlock();
    GraphicsManager* graphics = GraphicsManager::Instance();
    // A stream made later at this address must not pass for this one.
    if (graphics->GetIndexBuffer() == this)
        graphics->SetIndexBuffer(nullptr);
    RenderDevice* device = graphics->GetDevice();
    if (ownsBuffer && device != nullptr)
        device->FreeBuffer(deviceBuffer);
}

bool AttributeStream::Lock(int first, int lockCount, int mode)
{
    // A nested call ignores its own range and mode and reports whether the outer lock got its
    // data.
    if (lock != nullptr) {
        ++lock->lockCount;
        return lock->data != nullptr;
    }
    if (lockCount < 0)
        lockCount = count - first;
    // Starting from an empty record leaves data null when the device is absent, the range does not
    // fit or the device refuses.
    lockRecord = LockRecord();
    lock = &lockRecord;
    lock->byteOffset = first * element.stride;
    lock->byteLength = lockCount * element.stride;
    lock->mode = mode;
    // The count is set before the outcome is known, so a failed Lock still leaves the stream
    // locked until Unlock.
    lock->lockCount = 1;
    RenderDevice* device = GraphicsManager::Instance()->GetDevice();
    if (device != nullptr && first >= 0 && lockCount >= 0 && first + lockCount <= count)
        lock->data = static_cast<uint8_t*>(device->LockBuffer(deviceBuffer, lock->byteOffset, lock->byteLength, mode));
    return lock->data != nullptr;
}

void AttributeStream::Unlock()
{
    if (lock == nullptr || --lock->lockCount > 0)
        return;
    RenderDevice* device = GraphicsManager::Instance()->GetDevice();
    if (lock->data != nullptr && device != nullptr)
        device->UnlockBuffer(deviceBuffer);
    lock = nullptr;
}

void AttributeStream::WriteElements(
    const void* source, const VertexElement& sourceElement, int first, int itemCount, int mode)
{
    if (itemCount < 0)
        itemCount = count - first;
    // The Unlock here balances the count that the failed Lock took.
    if (!Lock(first, itemCount, mode)) {
        Unlock();
        return;
    }
    Copy(static_cast<const uint8_t*>(source) + sourceElement.offset, sourceElement, GetData() + element.offset, element,
        itemCount);
    Unlock();
}

void AttributeStream::ReadElements(void* destination, const VertexElement& destinationElement, int first, int itemCount)
{
    if (itemCount < 0)
        itemCount = count - first;
    if (!Lock(first, itemCount, LockMode::ReadOnly)) {
        Unlock();
        return;
    }
    Copy(GetData() + element.offset, element, static_cast<uint8_t*>(destination) + destinationElement.offset,
        destinationElement, itemCount);
    Unlock();
}

void AttributeStream::Copy(
    const uint8_t* from, const VertexElement& s, uint8_t* to, const VertexElement& d, int itemCount) const
{
    if (s.elementType == d.elementType) {
        // One block copy needs equal strides and items that fill them. A 12-byte attribute in a
        // 32-byte vertex goes item by item, or the copy would overwrite its neighbours.
        if (s.stride == d.stride && d.GetSize() == d.stride) {
            std::memcpy(to, from, size_t(itemCount) * size_t(d.stride));
            return;
        }
        for (int i = 0; i < itemCount; ++i)
            std::memcpy(to + i * d.stride, from + i * s.stride, size_t(d.GetSize()));
        return;
    }
    int64_t tooWide = -1;
    for (int i = 0; i < itemCount; ++i) {
        // The types are the same for every item, so a pair without a rule fails at the first
        // component, before anything is stored.
        if (!ConvertItem(from + i * s.stride, s, to + i * d.stride, d, tooWide))
            return;
    }
    // One message covers the whole copy, however many values were cut; -1 means that none was.
    if (tooWide >= 0)
        Debug::Print("!!Warning!! AttributeStream: value %u does not fit 16 bits, stored as %u !!Warning!!\n",
            unsigned(tooWide), unsigned(tooWide & 0xFFFF));
}
