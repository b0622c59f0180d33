#include "ModelFile/Objects/Model.h"

#include "ModelFile/Objects/Transform.h"

void SinewGetModelInitialPlacement4x4(const SinewModel* model, float* matrix4x4)
{
    SinewBuildCompositeTransform4x4(&model->InitialPlacement, matrix4x4);
}
