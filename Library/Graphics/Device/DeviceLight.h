// What the render device needs of a scene light to fill one of its eight
// light slots. The light's position is the translation of its matrix and its
// direction the third row of the matrix's rotation part.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector3.h"

namespace LightType {
enum : int
{
    Directional = 0,
    Point = 1,
    Spot = 2
};
} // namespace LightType

struct DeviceLight
{
    int type = LightType::Directional;
    Color ambient { 0.0f, 0.0f, 0.0f, 1.0f };
    Color diffuse { 1.0f, 1.0f, 1.0f, 1.0f };
    Color specular { 0.0f, 0.0f, 0.0f, 1.0f };
    Matrix4 matrix;
    float range = 100.0f;
    float fallOff = 1.0f;
    // Constant, linear and quadratic factors.
    Vector3 attenuation { 1.0f, 0.0f, 0.0f };
    float innerAngle = 0.0f;
    float outerAngle = 1.5707964f;
};
