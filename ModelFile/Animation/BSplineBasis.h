// The B-spline basis of degrees 0 to 3 and the sampling of one window by
// it, as templates over degree, dimension and number type, so that the
// exported samplers, the track samplers and the four-track sampling share
// one arithmetic (and so the same bits) while the samplers inline it.
#pragma once

#include "ModelFile/Base/Lanes.h"

#include <cstdint>

namespace sinew::bspline {

// A zero-length span blends as if the time sat at its start: repeated knots
// and clamped ends would otherwise divide 0 by 0.
template <typename T> inline T Ratio(T numerator, T denominator)
{
    return Select(denominator != 0.0f, numerator / denominator, T {});
}

// The Degree + 1 basis weights of the window at the time, in the order of
// the controls pi[-Degree] .. pi[0]. The cubic is the Cox-de Boor recursion
// with the intermediate quotients and products in single precision.
template <int Degree, typename T> inline void Weights(const T* ti, T time, T* w)
{
    if constexpr (Degree == 0) {
        w[0] = T {} + 1.0f;
    } else if constexpr (Degree == 1) {
        const T u = Ratio(time - ti[-1], ti[0] - ti[-1]);
        w[0] = 1.0f - u;
        w[1] = u;
    } else if constexpr (Degree == 2) {
        const T a = Ratio(time - ti[-2], ti[0] - ti[-2]);
        const T m = time - ti[-1];
        const T e = Ratio(m, ti[0] - ti[-1]);
        const T c = a + e - a * e;
        const T e2 = Ratio(e * m, ti[1] - ti[-1]);
        w[0] = 1.0f - c;
        w[1] = c - e2;
        w[2] = e2;
    } else {
        static_assert(Degree == 3);
        const T m = time - ti[-1];
        const T r = Ratio(m, ti[0] - ti[-1]);
        const T s = time - ti[-2];
        const T v = Ratio(s, ti[0] - ti[-2]);
        const T outer = (1.0f - r) * (1.0f - v);
        const T h = Ratio(time - ti[-3], ti[0] - ti[-3]);
        const T s2 = Ratio(s, ti[1] - ti[-2]);
        const T a = Ratio(m, ti[1] - ti[-1]);
        const T v2 = (1.0f - r) * v + r * (1.0f - a);
        const T m2 = Ratio(m, ti[2] - ti[-1]);
        const T r2 = r * a;
        w[0] = outer * (1.0f - h);
        w[1] = (1.0f - s2) * v2 + outer * h;
        w[2] = (1.0f - m2) * r2 + s2 * v2;
        w[3] = m2 * r2;
    }
}

// The window sampled: controls pi[-Degree] .. pi[0] of Dimension values
// each, blended by the basis weights. Over lanes, each number is four
// windows' at once, lane by lane.
template <int Degree, int Dimension, bool Normalise, typename T = float>
inline void Sample(const T* ti, const T* pi, T time, T* result)
{
    T w[Degree + 1];
    Weights<Degree>(ti, time, w);
    const T* first = pi - Degree * Dimension;
    for (int j = 0; j < Dimension; ++j) {
        T sum = {};
        for (int i = 0; i <= Degree; ++i)
            sum += w[i] * first[i * Dimension + j];
        result[j] = sum;
    }
    if constexpr (Normalise) {
        // One Newton step towards unit length: cheap, and enough for
        // neighbouring unit quaternions.
        T lengthSquared = {};
        for (int j = 0; j < Dimension; ++j)
            lengthSquared += result[j] * result[j];
        const T scale = (3.0f - lengthSquared) * 0.5f;
        for (int j = 0; j < Dimension; ++j)
            result[j] *= scale;
    }
}

// The window's sample at any supported degree; degree 0 is a control as
// stored, never renormalised. The degree must be 0 to 3.
template <int Dimension, bool Normalise>
inline void SampleAtDegree(int32_t degree, const float* ti, const float* pi, float time, float* result)
{
    switch (degree) {
    case 0:
        Sample<0, Dimension, false>(ti, pi, time, result);
        break;
    case 1:
        Sample<1, Dimension, Normalise>(ti, pi, time, result);
        break;
    case 2:
        Sample<2, Dimension, Normalise>(ti, pi, time, result);
        break;
    default:
        Sample<3, Dimension, Normalise>(ti, pi, time, result);
        break;
    }
}

} // namespace sinew::bspline
