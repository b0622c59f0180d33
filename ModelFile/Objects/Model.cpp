/*
 * Builds a model's 4x4 placement matrix from the transform stored in its record.
 */
#include "ModelFile/Api/SinewObjects.h"

#include "ModelFile/Api/SinewObjects.h"

namespace sinew {

SINEW_API void SinewGetModelInitialPlacement4x4(const SinewModel* model, float* matrix4x4)
{
    SinewBuildCompositeTransform4x4(&model->InitialPlacement, matrix4x4);
}

} // namespace sinew
