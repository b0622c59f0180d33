// Transforms: the stored flags, position, orientation and scale-shear of a
// placement, and the 4x4 matrices built from them.
//
// Matrices are 16 floats, row-major, for row vectors (v' = v * M): the first
// three rows hold the scale-shear followed by the rotation, the fourth row the
// position. A part whose flag is clear counts as the identity, whatever its
// stored values. Nothing here allocates or fails.
#pragma once

#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewExport.h"

SINEW_API void SinewMakeIdentityTransform(SinewTransform* result);
// Applies the scale-shear, then the rotation, then the translation.
SINEW_API void SinewBuildCompositeTransform4x4(const SinewTransform* transform, float* matrix4x4);
// A bone's world matrix: its local transform, then its parent's world
// (world = local x parent); a null local transform leaves the bone at its
// parent's placement. With a composite result it also writes the skinning
// matrix inverseWorld x world.
SINEW_API void SinewBuildWorldMatrix4x4(const SinewTransform* local, const float* inverseWorld4x4,
    const float* parentWorld4x4, float* world4x4, float* composite4x4);
