#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Objects/Rotation.h"

#include <cstring>

namespace sinew {

namespace {

// Four floats, one row of a matrix; a row-vector product is four scaled rows
// added, which the compiler keeps in vector registers. The terms add up in
// the same order as element by element, so the result is the same to the
// bit; computed apart, the result may be one of the inputs.
typedef float Row __attribute__((vector_size(16)));

Row LoadRow(const float* values)
{
    Row row;
    std::memcpy(&row, values, sizeof row);
    return row;
}

void Multiply4x4(const float* a, const float* b, float* result)
{
    const Row b0 = LoadRow(b), b1 = LoadRow(b + 4), b2 = LoadRow(b + 8), b3 = LoadRow(b + 12);
    Row rows[4];
    for (int row = 0; row < 4; ++row)
        rows[row] = a[row * 4] * b0 + a[row * 4 + 1] * b1 + a[row * 4 + 2] * b2 + a[row * 4 + 3] * b3;
    std::memcpy(result, rows, sizeof rows);
}

// a x b where a's last column is 0, 0, 0, 1, as a composite transform's is:
// the terms of those zeros and that one are left out, as a quarter of the
// work of building a skeleton's matrices. They change no value: a zero term
// can at most turn a -0 into +0, or b's infinite last row into not-a-number.
void MultiplyAffine4x4(const float* a, const float* b, float* result)
{
    const Row b0 = LoadRow(b), b1 = LoadRow(b + 4), b2 = LoadRow(b + 8), b3 = LoadRow(b + 12);
    Row rows[4];
    for (int row = 0; row < 4; ++row)
        rows[row] = a[row * 4] * b0 + a[row * 4 + 1] * b1 + a[row * 4 + 2] * b2;
    rows[3] += b3;
    std::memcpy(result, rows, sizeof rows);
}

constexpr float IdentityPosition[3] = { 0, 0, 0 };
constexpr float IdentityOrientation[4] = { 0, 0, 0, 1 };
constexpr float IdentityScaleShear[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };

} // namespace

SINEW_API void SinewMakeIdentityTransform(SinewTransform* result)
{
    std::memset(result, 0, sizeof *result);
    result->Orientation[3] = 1.0f;
    for (int i = 0; i < 3; ++i)
        result->ScaleShear[i][i] = 1.0f;
}

SINEW_API void SinewSetTransformWithIdentityCheck(
    SinewTransform* result, const float* position, const float* orientation, const float* scaleShear)
{
    std::memcpy(result->Position, position, sizeof result->Position);
    std::memcpy(result->Orientation, orientation, sizeof result->Orientation);
    std::memcpy(result->ScaleShear, scaleShear, sizeof result->ScaleShear);
    result->Flags = 0;
    if (std::memcmp(result->Position, IdentityPosition, sizeof IdentityPosition) != 0)
        result->Flags |= SinewHasPosition;
    if (std::memcmp(result->Orientation, IdentityOrientation, sizeof IdentityOrientation) != 0)
        result->Flags |= SinewHasOrientation;
    if (std::memcmp(result->ScaleShear, IdentityScaleShear, sizeof IdentityScaleShear) != 0)
        result->Flags |= SinewHasScaleShear;
}

SINEW_API void SinewBuildCompositeTransform4x4(const SinewTransform* transform, float* matrix4x4)
{
    // Every part is read before the matrix is written, so the two may share
    // memory.
    const uint32_t flags = transform->Flags;
    float position[3], scaleShear[3][3], rotation[3][3];
    std::memcpy(position, (flags & SinewHasPosition) ? transform->Position : IdentityPosition, sizeof position);
    std::memcpy(
        scaleShear, (flags & SinewHasScaleShear) ? transform->ScaleShear : IdentityScaleShear, sizeof scaleShear);
    RotationMatrix((flags & SinewHasOrientation) ? transform->Orientation : IdentityOrientation, rotation);
    // Column-vector product R * S, stored transposed for row vectors; without
    // a scale-shear it is R itself.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float sum = rotation[column][row];
            if (flags & SinewHasScaleShear) {
                sum = 0;
                for (int k = 0; k < 3; ++k)
                    sum += rotation[column][k] * scaleShear[k][row];
            }
            matrix4x4[row * 4 + column] = sum;
        }
        matrix4x4[row * 4 + 3] = 0;
    }
    for (int column = 0; column < 3; ++column)
        matrix4x4[12 + column] = position[column];
    matrix4x4[15] = 1;
}

SINEW_API void SinewBuildWorldMatrix4x4(const SinewTransform* local, const float* inverseWorld4x4,
    const float* parentWorld4x4, float* world4x4, float* composite4x4)
{
    if (local) {
        float matrix[16];
        SinewBuildCompositeTransform4x4(local, matrix);
        MultiplyAffine4x4(matrix, parentWorld4x4, world4x4);
    } else {
        std::memcpy(world4x4, parentWorld4x4, 16 * sizeof(float));
    }
    if (composite4x4)
        Multiply4x4(inverseWorld4x4, world4x4, composite4x4);
}

} // namespace sinew
