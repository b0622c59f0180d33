// The textbook 4x4 product for row vectors, result = a x b, element by
// element: the yardstick the world-pose tests and the runtime benchmark's
// plain loop hold the library's matrices against.
#pragma once

inline void PlainProduct(const float* a, const float* b, float* result)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[r * 4 + k] * b[k * 4 + c];
            result[r * 4 + c] = sum;
        }
}
