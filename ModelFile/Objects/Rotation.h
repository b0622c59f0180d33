// The rotation of a unit quaternion (x, y, z, w) as a 3x3 matrix for column
// vectors (r * v), shared by the transform builders and the transform
// arithmetic so that both turn a quaternion into a matrix the same way, and
// the making of a quaternion unit length. Both are written over the number
// type: for one float, or for the lanes of ModelFile/Base/Lanes.h, where
// each lane gets the bits one float would.
#pragma once

#include "ModelFile/Base/Lanes.h"

namespace sinew {

template <typename T> inline void RotationMatrix(const T* q, T r[3][3])
{
    const T x = q[0], y = q[1], z = q[2], w = q[3];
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

// Unit length by dividing by the length; a zero quaternion becomes the
// identity.
template <typename T> inline void NormaliseQuaternion(T* q)
{
    const T length = SquareRoot(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    const auto positive = length > 0.0f;
    for (int i = 0; i < 3; ++i)
        q[i] = Select(positive, q[i] / length, T {});
    q[3] = Select(positive, q[3] / length, T {} + 1.0f);
}

} // namespace sinew
