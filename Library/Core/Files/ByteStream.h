// Typed reads and writes, one after another, in a caller's buffer.
//
// The buffer is not owned. Values are moved byte by byte, least significant
// first, with no alignment needed. Every read and write stays inside the
// size given at construction: one that would reach past it moves nothing,
// reads give 0, and the stream's error flag is set and stays set, so a
// decoder of outside data reads on and tests HasError once at the end.
// Positions set or skipped outside the buffer set the flag the same way
// and leave the position where it was.
#pragma once

#include <cstdint>

class ByteStream
{
public:
    // With byteOrderFlag set, 16- and 32-bit values pass the byte-order hooks.
    ByteStream(void* buffer, int size, bool byteOrderFlag);

    int GetSize() const { return size; }
    int GetPosition() const { return position; }
    void SetPosition(int p);
    void Skip(int n);
    bool HasError() const { return error; }

    uint8_t ReadUInt8();
    bool ReadBool();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    int32_t ReadInt32();
    float ReadFloat();
    // Copies n bytes, or none when fewer remain; with n = 0 the destination
    // may be null.
    void ReadBytes(void* destination, int n);

    void WriteUInt8(uint8_t value);
    void WriteBool(bool value);
    void WriteInt16(int16_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt32(int32_t value);
    void WriteFloat(float value);
    void WriteBytes(const void* source, int n);

private:
    // Whether n more bytes fit; sets the error flag when not.
    bool Fits(int n);
    uint32_t ReadLittleEndian(int bytes);
    void WriteLittleEndian(uint32_t value, int bytes);

    uint8_t* buffer;
    int size;
    int position = 0;
    bool byteOrderFlag;
    bool error = false;
};
