// The byte-order hooks through which readers of binary files bring values
// stored least significant byte first into host order. This platform is
// little-endian, so each hook answers its argument unchanged; readers still
// call them, so that the formats stay defined by their stored order.
#pragma once

#include <cstdint>

inline uint16_t ConvertEndian16(uint16_t value)
{
    return value;
}

inline uint32_t ConvertEndian32(uint32_t value)
{
    return value;
}
