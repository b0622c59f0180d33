// The rotation of a unit quaternion (x, y, z, w) as a 3x3 matrix for column
// vectors (r * v), shared by the transform builders and the transform
// arithmetic so that both turn a quaternion into a matrix the same way.
#pragma once

namespace sinew {

inline void RotationMatrix(const float* q, float r[3][3])
{
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    r[0][0] = 1 - 2 * (y * y + z * z);
    r[0][1] = 2 * (x * y - z * w);
    r[0][2] = 2 * (x * z + y * w);
    r[1][0] = 2 * (x * y + z * w);
    r[1][1] = 1 - 2 * (x * x + z * z);
    r[1][2] = 2 * (y * z - x * w);
    r[2][0] = 2 * (x * z - y * w);
    r[2][1] = 2 * (y * z + x * w);
    r[2][2] = 1 - 2 * (x * x + y * y);
}

} // namespace sinew
