// Transforms: the stored flags, position, orientation and scale-shear of a
// placement, and the 4x4 matrices built from them.
//
// Matrices are 16 floats, row-major, for row vectors (v' = v * M): the first
// three rows hold the scale-shear followed by the rotation, the fourth row the
// position. A part whose flag is clear counts as the identity, whatever its
// stored values. Nothing here allocates or fails.
#pragma once

#include "ModelFile/Objects/ObjectLayouts.h"
#include "ModelFile/SinewApi.h"

SINEW_API void SinewMakeIdentityTransform(SinewTransform* result);
// Applies the scale-shear, then the rotation, then the translation.
SINEW_API void SinewBuildCompositeTransform4x4(const SinewTransform* transform, float* matrix4x4);
