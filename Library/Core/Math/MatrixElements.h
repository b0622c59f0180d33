// Element-wise work shared by Matrix3 and Matrix4, over row-major arrays of
// N x N floats. Internal to the two matrix classes.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "Library/Core/Math/MathHelpers.h"

namespace MatrixElements {

// Every element within Epsilon of the other's. Without an early exit, so the
// compiler can compare all elements at once: assignments run this each time.
template <size_t Count> bool NearlyEqual(const float (&a)[Count], const float (&b)[Count])
{
    int nearCount = 0;
    for (size_t i = 0; i < Count; ++i) {
        nearCount += std::fabs(a[i] - b[i]) <= Epsilon ? 1 : 0;
    }
    return nearCount == static_cast<int>(Count);
}

template <size_t Count> void Add(const float (&a)[Count], const float (&b)[Count], float (&out)[Count])
{
    for (size_t i = 0; i < Count; ++i) {
        out[i] = a[i] + b[i];
    }
}

template <size_t Count> void Subtract(const float (&a)[Count], const float (&b)[Count], float (&out)[Count])
{
    for (size_t i = 0; i < Count; ++i) {
        out[i] = a[i] - b[i];
    }
}

template <size_t Count> void Scale(const float (&a)[Count], float s, float (&out)[Count])
{
    for (size_t i = 0; i < Count; ++i) {
        out[i] = a[i] * s;
    }
}

// out = a * b for N x N row-major matrices; out must not alias a or b. Each
// row of out is built as a sum of rows of b, which the compiler turns into
// vector operations; the sums still run in the textbook order.
template <size_t N> void Multiply(const float (&a)[N * N], const float (&b)[N * N], float (&out)[N * N])
{
    for (size_t row = 0; row < N; ++row) {
        float sum[N];
        for (size_t column = 0; column < N; ++column) {
            sum[column] = a[row * N] * b[column];
        }
        for (size_t k = 1; k < N; ++k) {
            for (size_t column = 0; column < N; ++column) {
                sum[column] += a[row * N + k] * b[k * N + column];
            }
        }
        for (size_t column = 0; column < N; ++column) {
            out[row * N + column] = sum[column];
        }
    }
}

template <size_t N> void Transpose(const float (&a)[N * N], float (&out)[N * N])
{
    for (size_t row = 0; row < N; ++row) {
        for (size_t column = 0; column < N; ++column) {
            out[column * N + row] = a[row * N + column];
        }
    }
}

template <size_t N> void Print(const char* title, const float (&a)[N * N])
{
    std::printf("\n%s\n", title);
    for (size_t row = 0; row < N; ++row) {
        for (size_t column = 0; column < N; ++column) {
            std::printf("%f ", a[row * N + column]);
        }
        std::printf("\n");
    }
}

} // namespace MatrixElements
