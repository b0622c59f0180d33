// 3x3 matrix and quaternion arithmetic shared by the transform code and the
// basis conversion of curves: row-major matrices, column vectors, quaternions
// x, y, z, w. The results of QuaternionMultiply, Multiply3, Apply3 and
// Invert3 may alias their operands.
#pragma once

namespace sinew {

using Matrix3 = float[3][3];

// The Hamilton product a b.
void QuaternionMultiply(const float* a, const float* b, float* result);
// The unit quaternion of a rotation matrix (the inverse of RotationMatrix,
// ModelFile/Objects/Rotation.h).
void QuaternionOf(const Matrix3 r, float* q);
void Multiply3(const Matrix3 a, const Matrix3 b, Matrix3 result);
void Transpose3(const Matrix3 a, Matrix3 result);
void Apply3(const Matrix3 m, const float* v, float* result);
// A singular matrix inverts to zero rather than to infinities.
void Invert3(const Matrix3 m, Matrix3 result);

} // namespace sinew
