// Composing and inverting transforms in their stored form (position,
// orientation, scale-shear; v' = R S v + p for column vectors). A part whose
// flag is clear counts as the identity; results carry every flag either
// operand had, so nothing that was present is dropped.
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Objects/Matrix3.h"
#include "ModelFile/Objects/Rotation.h"

#include <cstring>

namespace sinew {

namespace {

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
