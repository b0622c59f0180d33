// The formats that store plain floats: keyframes, knots with controls,
// identity and the three constants.
#include "ModelFile/Animation/CurveFormat.h"

namespace {

int32_t NoKnotSearch(const SinewCurve2*, float)
{
    return 0;
}

bool ArrayIsPresent(const SinewArrayReference<float>& array)
{
    return array.Count >= 0 && (array.Count == 0 || array.Items != nullptr);
}

// Constant and identity curves may be built without controls; their values
// then stay as laid out.
void CopyFloats(float* to, const float* from, int32_t count)
{
    if (count > 0 && to && from)
        std::memcpy(to, from, sizeof(float) * static_cast<size_t>(count));
}

// Component i of every control becomes old[swizzle[i]] * scales[i] + offsets[i].
void ScaleOffsetSwizzleControls(float* controls, int32_t controlCount, int32_t dimension, const float* scales,
                                const float* offsets, const int32_t* swizzle)
{
    for (int32_t k = 0; k < controlCount; ++k) {
        float* control = controls + k * dimension;
        float old[16];
        CopyFloats(old, control, dimension);
        for (int32_t i = 0; i < dimension; ++i)
            control[i] = old[swizzle[i]] * scales[i] + offsets[i];
    }
}

// Keyframed: one control per sample frame, no knots.
namespace Keyframes {

using Record = SinewCurveDataDaKeyframes32f;

int32_t Dimension(const SinewCurve2* curve)
{
    return SinewCurveRecord<Record>(curve)->Dimension;
}

int32_t KnotCount(const SinewCurve2* curve)
{
    const Record* data = SinewCurveRecord<Record>(curve);
    return data->Dimension > 0 ? data->Controls.Count / data->Dimension : 0;
}

void Extract(const SinewCurve2* curve, int32_t first, int32_t count, float*, float* controls, const float*)
{
    const Record* data = SinewCurveRecord<Record>(curve);
    if (controls)
        CopyFloats(controls, data->Controls.Items + first * data->Dimension, count * data->Dimension);
}

bool Encode(SinewCurve2* curve, int32_t knotCount, int32_t dimension, const float*, const float* controls)
{
    Record* data = SinewCurveRecord<Record>(curve);
    data->Dimension = static_cast<int16_t>(dimension);
    CopyFloats(data->Controls.Items, controls, std::min(data->Controls.Count, knotCount * dimension));
    return true;
}

void* LayOut(SinewCurveLayout& layout, int32_t knotCount, int32_t dimension)
{
    Record* data = layout.Place<Record>();
    layout.Array(data ? &data->Controls : nullptr, knotCount * dimension);
    return data;
}

void Copy(SinewCurve2* curve, const SinewCurve2* source)
{
    Record* to = SinewCurveRecord<Record>(curve);
    const Record* from = SinewCurveRecord<Record>(source);
    to->Dimension = from->Dimension;
    CopyFloats(to->Controls.Items, from->Controls.Items, to->Controls.Count);
}

void ScaleOffsetSwizzle(SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets,
                        const int32_t* swizzle)
{
    Record* data = SinewCurveRecord<Record>(curve);
    ScaleOffsetSwizzleControls(data->Controls.Items, data->Controls.Count / dimension, dimension, scales, offsets,
                               swizzle);
}

bool Consistent(const SinewCurve2* curve)
{
    const Record* data = SinewCurveRecord<Record>(curve);
    if (!ArrayIsPresent(data->Controls) || data->Dimension < 0)
        return false;
    return data->Dimension == 0 ? data->Controls.Count == 0 : data->Controls.Count % data->Dimension == 0;
}

} // namespace Keyframes

// Real knots and real controls: the format the evaluators read in place.
namespace KnotsControls {

using Record = SinewCurveDataDaK32fC32f;

int32_t Dimension(const SinewCurve2* curve)
{
    const Record* data = SinewCurveRecord<Record>(curve);
    return data->Knots.Count > 0 ? data->Controls.Count / data->Knots.Count : 0;
}

int32_t KnotCount(const SinewCurve2* curve)
{
    return SinewCurveRecord<Record>(curve)->Knots.Count;
}

int32_t FindKnot(const SinewCurve2* curve, float time)
{
    const Record* data = SinewCurveRecord<Record>(curve);
    return SinewSearchKnots(data->Knots.Items, data->Knots.Count, time);
}

void Extract(const SinewCurve2* curve, int32_t first, int32_t count, float* knots, float* controls, const float*)
{
    const Record* data = SinewCurveRecord<Record>(curve);
    const int32_t dimension = Dimension(curve);
    if (knots)
        CopyFloats(knots, data->Knots.Items + first, count);
    if (controls)
        CopyFloats(controls, data->Controls.Items + first * dimension, count * dimension);
}

bool Encode(SinewCurve2* curve, int32_t knotCount, int32_t dimension, const float* knots, const float* controls)
{
    Record* data = SinewCurveRecord<Record>(curve);
    CopyFloats(data->Knots.Items, knots, std::min(data->Knots.Count, knotCount));
    CopyFloats(data->Controls.Items, controls, std::min(data->Controls.Count, knotCount * dimension));
    return true;
}

void* LayOut(SinewCurveLayout& layout, int32_t knotCount, int32_t dimension)
{
    Record* data = layout.Place<Record>();
    layout.Array(data ? &data->Knots : nullptr, knotCount);
    layout.Array(data ? &data->Controls : nullptr, knotCount * dimension);
    return data;
}

void Copy(SinewCurve2* curve, const SinewCurve2* source)
{
    Record* to = SinewCurveRecord<Record>(curve);
    const Record* from = SinewCurveRecord<Record>(source);
    CopyFloats(to->Knots.Items, from->Knots.Items, to->Knots.Count);
    CopyFloats(to->Controls.Items, from->Controls.Items, to->Controls.Count);
}

void ScaleOffsetSwizzle(SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets,
                        const int32_t* swizzle)
{
    Record* data = SinewCurveRecord<Record>(curve);
    ScaleOffsetSwizzleControls(data->Controls.Items, data->Controls.Count / dimension, dimension, scales, offsets,
                               swizzle);
}

bool Consistent(const SinewCurve2* curve)
{
    const Record* data = SinewCurveRecord<Record>(curve);
    if (!ArrayIsPresent(data->Knots) || !ArrayIsPresent(data->Controls))
        return false;
    return data->Knots.Count == 0 || data->Controls.Count % data->Knots.Count == 0;
}

} // namespace KnotsControls

// Identity: no knots; the caller's identity vector is the value.
namespace Identity {

using Record = SinewCurveDataDaIdentity;

int32_t Dimension(const SinewCurve2* curve)
{
    return SinewCurveRecord<Record>(curve)->Dimension;
}

int32_t KnotCount(const SinewCurve2*)
{
    return 0;
}

void Extract(const SinewCurve2* curve, int32_t, int32_t count, float* knots, float* controls, const float* identity)
{
    if (knots && count == 1)
        knots[0] = 0.0f;
    CopyFloats(controls, identity, Dimension(curve));
}

bool Encode(SinewCurve2* curve, int32_t, int32_t dimension, const float*, const float*)
{
    SinewCurveRecord<Record>(curve)->Dimension = static_cast<int16_t>(dimension);
    return true;
}

void* LayOut(SinewCurveLayout& layout, int32_t, int32_t)
{
    return layout.Place<Record>();
}

void Copy(SinewCurve2* curve, const SinewCurve2* source)
{
    SinewCurveRecord<Record>(curve)->Dimension = SinewCurveRecord<Record>(source)->Dimension;
}

void ScaleOffsetSwizzle(SinewCurve2*, int32_t, const float*, const float*, const int32_t*) { }

bool Consistent(const SinewCurve2* curve)
{
    return Dimension(curve) >= 0;
}

} // namespace Identity

// One control of any dimension, knot time 0.
namespace Constant {

using Record = SinewCurveDataDaConstant32f;

int32_t Dimension(const SinewCurve2* curve)
{
    return SinewCurveRecord<Record>(curve)->Controls.Count;
}

int32_t KnotCount(const SinewCurve2*)
{
    return 1;
}

void Extract(const SinewCurve2* curve, int32_t, int32_t, float* knots, float* controls, const float*)
{
    const Record* data = SinewCurveRecord<Record>(curve);
    if (knots)
        knots[0] = 0.0f;
    if (controls)
        CopyFloats(controls, data->Controls.Items, data->Controls.Count);
}

bool Encode(SinewCurve2* curve, int32_t, int32_t dimension, const float*, const float* controls)
{
    Record* data = SinewCurveRecord<Record>(curve);
    CopyFloats(data->Controls.Items, controls, std::min(data->Controls.Count, dimension));
    return true;
}

void* LayOut(SinewCurveLayout& layout, int32_t, int32_t dimension)
{
    Record* data = layout.Place<Record>();
    layout.Array(data ? &data->Controls : nullptr, dimension);
    return data;
}

void Copy(SinewCurve2* curve, const SinewCurve2* source)
{
    Record* to = SinewCurveRecord<Record>(curve);
    CopyFloats(to->Controls.Items, SinewCurveRecord<Record>(source)->Controls.Items, to->Controls.Count);
}

void ScaleOffsetSwizzle(SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets,
                        const int32_t* swizzle)
{
    ScaleOffsetSwizzleControls(SinewCurveRecord<Record>(curve)->Controls.Items, 1, dimension, scales, offsets,
                               swizzle);
}

bool Consistent(const SinewCurve2* curve)
{
    return ArrayIsPresent(SinewCurveRecord<Record>(curve)->Controls);
}

} // namespace Constant

// One control of a fixed dimension held in the record itself.
template<int N>
struct FixedConstant
{
    using Record = SinewCurveDataDnConstant32f<N>;

    static int32_t Dimension(const SinewCurve2*) { return N; }

    static void Extract(const SinewCurve2* curve, int32_t, int32_t, float* knots, float* controls, const float*)
    {
        if (knots)
            knots[0] = 0.0f;
        if (controls)
            CopyFloats(controls, SinewCurveRecord<Record>(curve)->Controls, N);
    }

    static bool Encode(SinewCurve2* curve, int32_t, int32_t dimension, const float*, const float* controls)
    {
        CopyFloats(SinewCurveRecord<Record>(curve)->Controls, controls, std::min(N, dimension));
        return true;
    }

    static void* LayOut(SinewCurveLayout& layout, int32_t, int32_t) { return layout.Place<Record>(); }

    static void Copy(SinewCurve2* curve, const SinewCurve2* source)
    {
        CopyFloats(SinewCurveRecord<Record>(curve)->Controls, SinewCurveRecord<Record>(source)->Controls, N);
    }

    static void ScaleOffsetSwizzle(SinewCurve2* curve, int32_t dimension, const float* scales, const float* offsets,
                                   const int32_t* swizzle)
    {
        ScaleOffsetSwizzleControls(SinewCurveRecord<Record>(curve)->Controls, 1, std::min(N, dimension), scales,
                                   offsets, swizzle);
    }

    static bool Consistent(const SinewCurve2*) { return true; }
};

} // namespace

const SinewCurveFormat SinewDaKeyframes32fFormat = {
    "DaKeyframes32f", Keyframes::Dimension, Keyframes::KnotCount, NoKnotSearch, Keyframes::Extract,
    Keyframes::Encode, Keyframes::LayOut, Keyframes::Copy, Keyframes::ScaleOffsetSwizzle, Keyframes::Consistent,
};

const SinewCurveFormat SinewDaK32fC32fFormat = {
    "DaK32fC32f",           KnotsControls::Dimension, KnotsControls::KnotCount,          KnotsControls::FindKnot,
    KnotsControls::Extract, KnotsControls::Encode,    KnotsControls::LayOut,             KnotsControls::Copy,
    KnotsControls::ScaleOffsetSwizzle,                KnotsControls::Consistent,
};

const SinewCurveFormat SinewDaIdentityFormat = {
    "DaIdentity",    Identity::Dimension, Identity::KnotCount, NoKnotSearch,         Identity::Extract,
    Identity::Encode, Identity::LayOut,   Identity::Copy,      Identity::ScaleOffsetSwizzle, Identity::Consistent,
};

const SinewCurveFormat SinewDaConstant32fFormat = {
    "DaConstant32f",  Constant::Dimension, Constant::KnotCount, NoKnotSearch,         Constant::Extract,
    Constant::Encode, Constant::LayOut,    Constant::Copy,      Constant::ScaleOffsetSwizzle, Constant::Consistent,
};

const SinewCurveFormat SinewD3Constant32fFormat = {
    "D3Constant32f",          FixedConstant<3>::Dimension, Constant::KnotCount,     NoKnotSearch,
    FixedConstant<3>::Extract, FixedConstant<3>::Encode,   FixedConstant<3>::LayOut, FixedConstant<3>::Copy,
    FixedConstant<3>::ScaleOffsetSwizzle,                  FixedConstant<3>::Consistent,
};

const SinewCurveFormat SinewD4Constant32fFormat = {
    "D4Constant32f",          FixedConstant<4>::Dimension, Constant::KnotCount,     NoKnotSearch,
    FixedConstant<4>::Extract, FixedConstant<4>::Encode,   FixedConstant<4>::LayOut, FixedConstant<4>::Copy,
    FixedConstant<4>::ScaleOffsetSwizzle,                  FixedConstant<4>::Consistent,
};
