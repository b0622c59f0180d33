// The byte-order hooks through which readers of binary files bring values
// stored least significant byte first into host order. This platform is
// little-endian, so each hook answers its argument unchanged; readers still
// call them, so that the formats stay defined by their stored order. The
// 8- and 16-bit hooks come signed and unsigned, so that a caller never
// converts a value between the two just to pass it through.
//
// Beside them sit the hooks that a big-endian port would fill in: the host's
// order, and brackets around a block of conversions. Here they answer what
// a little-endian host answers and do nothing.
#pragma once

#include <cstdint>

inline uint8_t ConvertEndian8(uint8_t value)
{
    return value;
}

inline int8_t ConvertEndian8(int8_t value)
{
    return value;
}

inline uint16_t ConvertEndian16(uint16_t value)
{
    return value;
}

inline int16_t ConvertEndian16(int16_t value)
{
    return value;
}

inline uint32_t ConvertEndian32(uint32_t value)
{
    return value;
}

// A stored address (a file offset before fix-up) in host order.
inline void* ConvertEndianPointer(void* value)
{
    return value;
}

inline bool IsHostLittleEndian()
{
    return true;
}

inline bool IsHostBigEndian()
{
    return false;
}

// Bytes a value of this size must be swapped by on this host; none here.
inline int GetEndianSwapBytes(int valueBytes)
{
    return 0;
}

// How many values the hooks have converted; nothing is converted here.
inline int GetEndianConversionCount()
{
    return 0;
}

inline void BeginEndianConversion() { }

inline void EndEndianConversion() { }
