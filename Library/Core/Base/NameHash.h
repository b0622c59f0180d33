// The 32-bit hash of entry names in data packs and of field names in
// object-settings text: h = rotate-left(h, 7) XOR c for each character c,
// taken as a signed byte widened to 32 bits. Only used to skip most string
// compares; a match is always confirmed by comparing the names.
#pragma once

#include <cstdint>

inline uint32_t NameHash(const char* name)
{
    uint32_t h = 0;
    for (const char* c = name; *c != '\0'; ++c)
        h = (h << 7 | h >> 25) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
    return h;
}
