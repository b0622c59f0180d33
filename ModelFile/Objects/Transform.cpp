#include "ModelFile/Api/SinewObjects.h"

#include <cstring>

namespace sinew {

namespace {

// Rotation of a unit quaternion, for column vectors (r * v).
void RotationMatrix(const float* q, float r[3][3])
{
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    r[0][0] = 1 - 2 * (y * y + z * z);
    r[0][1] = 2 * (x * y - z * w);
    r[0][2] = 2 * (x * z + y * w);
    r[1][0] = 2 * (x * y + z * w);
    r[1][1] = 1 - 2 * (x * x + z * z);
    r[1][2] = 2 * (y * z - x * w);
    r[2][0] = 2 * (x * z - y * w);
    r[2][1] = 2 * (y * z + x * w);
    r[2][2] = 1 - 2 * (x * x + y * y);
}

void Multiply4x4(const float* a, const float* b, float* result)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result[row * 4 + column] = a[row * 4] * b[column] + a[row * 4 + 1] * b[4 + column]
                + a[row * 4 + 2] * b[8 + column] + a[row * 4 + 3] * b[12 + column];
}

} // namespace

SINEW_API void SinewMakeIdentityTransform(SinewTransform* result)
{
    std::memset(result, 0, sizeof *result);
    result->Orientation[3] = 1.0f;
    for (int i = 0; i < 3; ++i)
        result->ScaleShear[i][i] = 1.0f;
}

SINEW_API void SinewBuildCompositeTransform4x4(const SinewTransform* transform, float* matrix4x4)
{
    SinewTransform parts;
    std::memcpy(&parts, transform, sizeof parts);
    SinewTransform identity;
    SinewMakeIdentityTransform(&identity);
    const float* position = (parts.Flags & SinewHasPosition) ? parts.Position : identity.Position;
    const float* orientation = (parts.Flags & SinewHasOrientation) ? parts.Orientation : identity.Orientation;
    const float(*scaleShear)[3] = (parts.Flags & SinewHasScaleShear) ? parts.ScaleShear : identity.ScaleShear;

    float rotation[3][3];
    RotationMatrix(orientation, rotation);
    // Column-vector product R * S, stored transposed for row vectors.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += rotation[column][k] * scaleShear[k][row];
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
        Multiply4x4(matrix, parentWorld4x4, world4x4);
    } else {
        std::memcpy(world4x4, parentWorld4x4, 16 * sizeof(float));
    }
    if (composite4x4)
        Multiply4x4(inverseWorld4x4, world4x4, composite4x4);
}

} // namespace sinew
