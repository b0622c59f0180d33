/*
 * Arithmetic on 3x3 matrices, indexed by row and then column and applied to column vectors, and on
 * quaternions stored as x, y, z, w. The products, Apply3 and Invert3 finish their reading before
 * they write, so the result may be one of the inputs. Transpose3 writes while it reads and needs a
 * separate result.
 */
#include "ModelFile/Objects/Matrix3.h"

#include <cmath>
#include <cstring>

namespace sinew {

void QuaternionMultiply(const float* a, const float* b, float* result)
{
    const float x = a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1];
    const float y = a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0];
    const float z = a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3];
    const float w = a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2];
    result[0] = x;
    result[1] = y;
    result[2] = z;
    result[3] = w;
}

// The product applies b first and then a: Apply3 with it equals Apply3 with b followed by Apply3
// with a. QuaternionMultiply keeps the same order.
void Multiply3(const Matrix3 a, const Matrix3 b, Matrix3 result)
{
    Matrix3 product;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            product[row][column] = a[row][0] * b[0][column] + a[row][1] * b[1][column] + a[row][2] * b[2][column];
    std::memcpy(result, product, sizeof product);
}

void Transpose3(const Matrix3 a, Matrix3 result)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result[row][column] = a[column][row];
}

void Apply3(const Matrix3 m, const float* v, float* result)
{
    const float x = v[0], y = v[1], z = v[2];
    for (int row = 0; row < 3; ++row)
        result[row] = m[row][0] * x + m[row][1] * y + m[row][2] * z;
}

// A singular matrix inverts to zero rather than to infinities.
void Invert3(const Matrix3 m, Matrix3 result)
{
    // The signed cofactors of the first row serve twice: they give the determinant and, scaled,
    // the first column of the inverse. For a diagonal of 2, 4, 5, c00 is 20 and the determinant
    // 40, so the first term is 0.5.
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float determinant = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    const float scale = determinant != 0.0f ? 1.0f / determinant : 0.0f;
    Matrix3 inverse = {
        { c00 * scale, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * scale,
            (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * scale },
        { c01 * scale, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * scale,
            (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * scale },
        { c02 * scale, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * scale,
            (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * scale },
    };
    std::memcpy(result, inverse, sizeof inverse);
}

// The largest diagonal term decides which component is found first, so
// that no division comes near zero.
void QuaternionOf(const Matrix3 r, float* q)
{
    // The matrix must be a pure rotation; scale in it would upset the square roots below.
    const float trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0.0f) {
        // For a rotation, the trace plus 1 is four times w squared, so s is 4w. The identity has
        // trace 3, which gives s = 4 and w = 1.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q[3] = 0.25f * s;
        q[0] = (r[2][1] - r[1][2]) / s;
        q[1] = (r[0][2] - r[2][0]) / s;
        q[2] = (r[1][0] - r[0][1]) / s;
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        // Here s is 4x. A half turn about x has the diagonal 1, -1, -1 and trace -1, which gives s
        // = 4, x = 1 and w = 0.
        const float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2.0f;
        q[3] = (r[2][1] - r[1][2]) / s;
        q[0] = 0.25f * s;
        q[1] = (r[0][1] + r[1][0]) / s;
        q[2] = (r[0][2] + r[2][0]) / s;
    } else if (r[1][1] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2.0f;
        q[3] = (r[0][2] - r[2][0]) / s;
        q[0] = (r[0][1] + r[1][0]) / s;
        q[1] = 0.25f * s;
        q[2] = (r[1][2] + r[2][1]) / s;
    } else {
        // Reached when z has the largest term, and also on ties that the strict comparisons above
        // let through.
        const float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2.0f;
        q[3] = (r[1][0] - r[0][1]) / s;
        q[0] = (r[0][2] + r[2][0]) / s;
        q[1] = (r[1][2] + r[2][1]) / s;
        q[2] = 0.25f * s;
    }
}

} // namespace sinew
