// Curves made with the library's own builder, freed on scope exit.
#pragma once

#include "ModelFile/Animation/CurveFormat.h"
#include "tests/ModelFile/Support/BuiltCurve.h"

inline CurvePtr BuildCurve(int32_t format, int32_t degree, int32_t dimension, const std::vector<float>& knots,
    const std::vector<float>& controls)
{
    return BuildCurve(sinew::CurveFormats[format]->TypeDefinition, degree, dimension, knots, controls);
}
