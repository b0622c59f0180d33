#include "Library/Core/Math/Vector3.h"

#include <cstdio>

void Vector3::Print(const char* title) const
{
    std::printf("%s: %f %f %f\n", title, x, y, z);
}
