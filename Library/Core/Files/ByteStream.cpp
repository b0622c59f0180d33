/*
 * Reads and writes fixed-size values in the caller's memory, which is used in place and not
 * copied. The typed calls go through ReadLittleEndian and WriteLittleEndian, which handle single
 * bytes and so do not depend on alignment. Fits guards every access: once the error flag is set,
 * reads give zero, writes do nothing and the position stays, even where there is room.
 */
#include "Library/Core/Files/ByteStream.h"

#include "Library/Core/Files/ByteOrder.h"
#include "Library/Platform/System/Platform.h"

#include <bit>
#include <cstdint>

ByteStream::ByteStream(void* buffer, int size, bool byteOrderFlag)
    : buffer(static_cast<uint8_t*>(buffer))
    , size(size > 0 && buffer != nullptr ? size : 0)
    , byteOrderFlag(byteOrderFlag)
{
}

void ByteStream::SetPosition(int p)
{
    // The position just behind the last byte is allowed; a refused one leaves the old position in
    // place.
    if (p < 0 || p > size) {
        error = true;
        return;
    }
    position = p;
}

void ByteStream::Skip(int n)
{
    // Added in 64 bits so that a large n cannot overflow; -1 makes SetPosition refuse and set the
    // error.
    const int64_t target = static_cast<int64_t>(position) + n;
    SetPosition(target >= 0 && target <= size ? static_cast<int>(target) : -1);
}

bool ByteStream::Fits(int n)
{
    // Compared with the room left, since position + n could overflow.
    if (n < 0 || n > size - position)
        error = true;
    return !error;
}

uint32_t ByteStream::ReadLittleEndian(int bytes)
{
    if (!Fits(bytes))
        return 0;
    uint32_t value = 0;
    // Starts at the highest byte: the bytes 34 12 give 0x12, then 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | buffer[position + i];
    position += bytes;
    if (!byteOrderFlag)
        return value;
    // Single bytes have no order and pass unchanged.
    return bytes == 2 ? ConvertEndian16(static_cast<uint16_t>(value)) : bytes == 4 ? ConvertEndian32(value) : value;
}

void ByteStream::WriteLittleEndian(uint32_t value, int bytes)
{
    if (!Fits(bytes))
        return;
    if (byteOrderFlag)
        value = bytes == 2 ? ConvertEndian16(static_cast<uint16_t>(value))
            : bytes == 4   ? ConvertEndian32(value)
                           : value;
    // The lowest byte goes first, so 0x1234 is stored as 34 12.
    for (int i = 0; i < bytes; ++i)
        buffer[position + i] = static_cast<uint8_t>(value >> (8 * i));
    position += bytes;
}

uint8_t ByteStream::ReadUInt8()
{
    return static_cast<uint8_t>(ReadLittleEndian(1));
}

bool ByteStream::ReadBool()
{
    // Any byte but 0 is true; a failed read gives false.
    return ReadUInt8() != 0;
}

uint16_t ByteStream::ReadUInt16()
{
    return static_cast<uint16_t>(ReadLittleEndian(2));
}

uint32_t ByteStream::ReadUInt32()
{
    return ReadLittleEndian(4);
}

int32_t ByteStream::ReadInt32()
{
    return static_cast<int32_t>(ReadLittleEndian(4));
}

float ByteStream::ReadFloat()
{
    // Takes over the bit pattern, not the number; a failed read gives 0.0.
    return std::bit_cast<float>(ReadLittleEndian(4));
}

void ByteStream::ReadBytes(void* destination, int n)
{
    // On failure the destination is left as it was, unlike the typed reads, which give zero.
    if (!Fits(n))
        return;
    MemoryCopy(destination, buffer + position, static_cast<unsigned>(n));
    position += n;
}

void ByteStream::WriteUInt8(uint8_t value)
{
    WriteLittleEndian(value, 1);
}

void ByteStream::WriteBool(bool value)
{
    WriteLittleEndian(value ? 1 : 0, 1);
}

void ByteStream::WriteInt16(int16_t value)
{
    // Keeps the two's complement pattern: -2 is stored as FE FF.
    WriteLittleEndian(static_cast<uint16_t>(value), 2);
}

void ByteStream::WriteUInt32(uint32_t value)
{
    WriteLittleEndian(value, 4);
}

void ByteStream::WriteInt32(int32_t value)
{
    WriteLittleEndian(static_cast<uint32_t>(value), 4);
}

void ByteStream::WriteFloat(float value)
{
    WriteLittleEndian(std::bit_cast<uint32_t>(value), 4);
}

void ByteStream::WriteBytes(const void* source, int n)
{
    // All or nothing: if the n bytes do not fit, none are written.
    if (!Fits(n))
        return;
    MemoryCopy(buffer + position, source, static_cast<unsigned>(n));
    position += n;
}
