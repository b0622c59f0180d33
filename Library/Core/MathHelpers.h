// Free math helpers shared by all engine and game code.
//
// The random generator is the one generator of the whole game. It repeats the
// exact sequence of the Windows C runtime's rand() (state * 214013 + 2531011,
// value = bits 16..30 of the new state), because tuning and tests were made
// against that sequence. Never call the C library's rand().
#pragma once

#include <cstdint>

// Largest value RandomRaw can return.
constexpr int RandomMax = 32767;

void SetSeed(uint32_t seed);

// The next value of the generator, 0..RandomMax.
int RandomRaw();
