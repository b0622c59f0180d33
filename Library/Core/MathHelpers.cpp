#include "Library/Core/MathHelpers.h"

namespace {

// Seeded with 1 like the C runtime, so an unseeded run is still repeatable.
uint32_t randomState = 1;

} // namespace

void SetSeed(uint32_t seed)
{
    randomState = seed;
}

int RandomRaw()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}
