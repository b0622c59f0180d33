// Operations on the model records of a loaded file. They read the record as
// it lies in memory and neither allocate nor fail.
#pragma once

#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewExport.h"

// The model's placement in its scene as a 4x4 matrix (see Transform.h).
SINEW_API void SinewGetModelInitialPlacement4x4(const SinewModel* model, float* matrix4x4);
