/*
 * Prints a Vector4 to standard output under a title.
 */
#include "Library/Core/Math/Vector4.h"

#include <cstdio>

void Vector4::Print(const char* title) const
{
    std::printf("%s: %f %f %f %f\n", title, x, y, z, w);
}
