/*
 * Turns a placement made of flagged parts into a row-vector 4x4 matrix. The composite builder puts
 * the identity in place of each part whose flag is clear, expands the quaternion through the local
 * helper and multiplies the result with the scale-shear. The helper works for column vectors and
 * the output is for row vectors, so the transpose happens once, in the product loop.
 */
#include "ModelFile/Runtime/Transform.h"

#include <cstring>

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

} // namespace

void SinewMakeIdentityTransform(SinewTransform* result)
{
    std::memset(result, 0, sizeof *result);
    result->Orientation[3] = 1.0f;
    for (int i = 0; i < 3; ++i)
        result->ScaleShear[i][i] = 1.0f;
}

void SinewBuildCompositeTransform4x4(const SinewTransform* transform, float* matrix4x4)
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
            // The swapped indices are the transpose: a quarter turn about z, q = (0, 0, 0.707,
            // 0.707), has rotation[1][0] = 1, so without scale-shear row 0 becomes 0, 1, 0 and x
            // is carried to y.
            matrix4x4[row * 4 + column] = sum;
        }
        matrix4x4[row * 4 + 3] = 0;
    }
    for (int column = 0; column < 3; ++column)
        matrix4x4[12 + column] = position[column];
    matrix4x4[15] = 1;
}
