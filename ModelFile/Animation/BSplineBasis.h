// The B-spline basis of degrees 0 to 3 and the sampling of one window by
// it, as templates over degree and dimension, so that the exported samplers
// and the track samplers share one arithmetic (and so the same bits) while
// the track samplers inline it.
#pragma once

#include <cstdint>

namespace sinew::bspline {

// A zero-length span blends as if the time sat at its start: repeated knots
// and clamped ends would otherwise divide 0 by 0.
inline float Ratio(float numerator, float denominator)
{
    return denominator != 0.0f ? numerator / denominator : 0.0f;
}

// The Degree + 1 basis weights of the window at the time, in the order of
// the controls pi[-Degree] .. pi[0].
template <int Degree> void Weights(const float* ti, float time, float* w);

template <> inline void Weights<0>(const float*, float, float* w)
{
    w[0] = 1.0f;
}

template <> inline void Weights<1>(const float* ti, float time, float* w)
{
    const float u = Ratio(time - ti[-1], ti[0] - ti[-1]);
    w[0] = 1.0f - u;
    w[1] = u;
}

template <> inline void Weights<2>(const float* ti, float time, float* w)
{
    const float a = Ratio(time - ti[-2], ti[0] - ti[-2]);
    const float m = time - ti[-1];
    const float e = Ratio(m, ti[0] - ti[-1]);
    const float c = a + e - a * e;
    const float e2 = Ratio(e * m, ti[1] - ti[-1]);
    w[0] = 1.0f - c;
    w[1] = c - e2;
    w[2] = e2;
}

// The cubic basis by the Cox-de Boor recursion, with the intermediate
// quotients and products in single precision.
template <> inline void Weights<3>(const float* ti, float time, float* w)
{
    const float m = time - ti[-1];
    const float r = Ratio(m, ti[0] - ti[-1]);
    const float s = time - ti[-2];
    const float v = Ratio(s, ti[0] - ti[-2]);
    const float outer = (1.0f - r) * (1.0f - v);
    const float h = Ratio(time - ti[-3], ti[0] - ti[-3]);
    const float s2 = Ratio(s, ti[1] - ti[-2]);
    const float a = Ratio(m, ti[1] - ti[-1]);
    const float v2 = (1.0f - r) * v + r * (1.0f - a);
    const float m2 = Ratio(m, ti[2] - ti[-1]);
    const float r2 = r * a;
    w[0] = outer * (1.0f - h);
    w[1] = (1.0f - s2) * v2 + outer * h;
    w[2] = (1.0f - m2) * r2 + s2 * v2;
    w[3] = m2 * r2;
}

template <int Degree, int Dimension, bool Normalise>
inline void Sample(const float* ti, const float* pi, float time, float* result)
{
    float w[Degree + 1];
    Weights<Degree>(ti, time, w);
    const float* first = pi - Degree * Dimension;
    for (int j = 0; j < Dimension; ++j) {
        float sum = 0.0f;
        for (int i = 0; i <= Degree; ++i)
            sum += w[i] * first[i * Dimension + j];
        result[j] = sum;
    }
    if constexpr (Normalise) {
        // One Newton step towards unit length: cheap, and enough for
        // neighbouring unit quaternions.
        float lengthSquared = 0.0f;
        for (int j = 0; j < Dimension; ++j)
            lengthSquared += result[j] * result[j];
        const float scale = (3.0f - lengthSquared) * 0.5f;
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
