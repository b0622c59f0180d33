// Composing and inverting transforms in their stored form (position,
// orientation, scale-shear; v' = R S v + p for column vectors). A part whose
// flag is clear counts as the identity; results carry every flag either
// operand had, so nothing that was present is dropped.
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Objects/Rotation.h"

#include <cstring>

namespace sinew {

namespace {

using Matrix3 = float[3][3];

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

// The transform with its absent parts written out as the identity.
SinewTransform Complete(const SinewTransform* transform)
{
    SinewTransform complete;
    SinewMakeIdentityTransform(&complete);
    complete.Flags = transform->Flags;
    if (transform->Flags & SinewHasPosition)
        std::memcpy(complete.Position, transform->Position, sizeof complete.Position);
    if (transform->Flags & SinewHasOrientation)
        std::memcpy(complete.Orientation, transform->Orientation, sizeof complete.Orientation);
    if (transform->Flags & SinewHasScaleShear)
        std::memcpy(complete.ScaleShear, transform->ScaleShear, sizeof complete.ScaleShear);
    return complete;
}

} // namespace

SINEW_API void SinewMultiply(SinewTransform* result, const SinewTransform* a, const SinewTransform* b)
{
    // T_a R_a S_a T_b R_b S_b = T(p_a + R_a S_a p_b) (R_a R_b) (R_b^T S_a R_b S_b)
    const SinewTransform first = Complete(b);
    const SinewTransform second = Complete(a);
    Matrix3 rotationA, rotationB, rotationBTransposed, scaleShear;
    RotationMatrix(second.Orientation, rotationA);
    RotationMatrix(first.Orientation, rotationB);
    Transpose3(rotationB, rotationBTransposed);

    SinewTransform combined;
    combined.Flags = first.Flags | second.Flags;
    float scaled[3];
    Apply3(second.ScaleShear, first.Position, scaled);
    Apply3(rotationA, scaled, combined.Position);
    for (int i = 0; i < 3; ++i)
        combined.Position[i] += second.Position[i];
    QuaternionMultiply(second.Orientation, first.Orientation, combined.Orientation);
    Multiply3(rotationBTransposed, second.ScaleShear, scaleShear);
    Multiply3(scaleShear, rotationB, scaleShear);
    Multiply3(scaleShear, first.ScaleShear, combined.ScaleShear);
    *result = combined;
}

SINEW_API void SinewPreMultiplyBy(SinewTransform* transform, const SinewTransform* preMultiplier)
{
    SinewMultiply(transform, preMultiplier, transform);
}

SINEW_API void SinewPostMultiplyBy(SinewTransform* transform, const SinewTransform* postMultiplier)
{
    SinewMultiply(transform, transform, postMultiplier);
}

SINEW_API void SinewBuildInverse(SinewTransform* result, const SinewTransform* source)
{
    // (T R S)^-1 = T(-S^-1 R^T p) R^T (R S^-1 R^T)
    const SinewTransform original = Complete(source);
    Matrix3 rotation, rotationTransposed, inverseScaleShear, scaleShear;
    RotationMatrix(original.Orientation, rotation);
    Transpose3(rotation, rotationTransposed);
    Invert3(original.ScaleShear, inverseScaleShear);

    SinewTransform inverse;
    inverse.Flags = original.Flags;
    float turned[3];
    Apply3(rotationTransposed, original.Position, turned);
    Apply3(inverseScaleShear, turned, inverse.Position);
    for (float& component : inverse.Position)
        component = -component;
    for (int i = 0; i < 3; ++i)
        inverse.Orientation[i] = -original.Orientation[i];
    inverse.Orientation[3] = original.Orientation[3];
    Multiply3(rotation, inverseScaleShear, scaleShear);
    Multiply3(scaleShear, rotationTransposed, inverse.ScaleShear);
    *result = inverse;
}

} // namespace sinew
