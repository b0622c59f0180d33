// An animation of the sample model's three bones, made the way an exporter
// would: curves of several formats from the library's curve builder, in a
// track group named after the model (beside one for another model), written
// with the library's builder.
//
// Over its 3 seconds the root slides along x on a quadratic (x = 0, 10, 20,
// 30 at the knots 0 to 3), the spine stands at (0, 1, 0) and turns about z
// from 0 to a half turn, and the head, at (0, 2, 0) to (0, 2, 3) along a
// line, is turned a quarter about x and grows from 1 to 4 times its size.
// The tail's vector track wags from 0 to 1.
#pragma once

#include "tests/ModelFile/Support/CurveFixtures.h"

#include "ModelFile/Animation/Animation.h"
#include "ModelFile/Animation/Curve.h"
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Writing/FileBuilder.h"
#include "tests/ModelFile/Support/WrittenTree.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace sample {

// A rotation about the axis (0 x, 1 y, 2 z) by angle, as (x, y, z, w).
inline std::vector<float> Turn(int32_t axis, float angle)
{
    std::vector<float> q = { 0.0f, 0.0f, 0.0f, std::cos(angle / 2) };
    q[size_t(axis)] = std::sin(angle / 2);
    return q;
}

inline std::vector<float> Joined(std::initializer_list<std::vector<float>> parts)
{
    std::vector<float> all;
    for (const std::vector<float>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Animation
{
    static constexpr float kHalfTurn = 3.14159265f;

    CurvePtr identity3 = BuildCurve(SinewCurveFormatDaIdentity, 0, 3, {}, {});
    CurvePtr identity4 = BuildCurve(SinewCurveFormatDaIdentity, 0, 4, {}, {});
    CurvePtr identity9 = BuildCurve(SinewCurveFormatDaIdentity, 0, 9, {}, {});
    CurvePtr rootSlide
        = BuildCurve(SinewCurveFormatDaK32fC32f, 2, 3, { 0, 1, 2, 3 }, { 0, 0, 0, 10, 0, 0, 20, 0, 0, 30, 0, 0 });
    CurvePtr spineStand = BuildCurve(SinewCurveFormatD3Constant32f, 0, 3, {}, { 0, 1, 0 });
    CurvePtr spineTurn = BuildCurve(SinewCurveFormatD4nK16uC15u, 1, 4, { 0, 1.5f, 3 },
        Joined({ Turn(2, 0), Turn(2, kHalfTurn / 2), Turn(2, kHalfTurn) }));
    CurvePtr headLine = BuildCurve(SinewCurveFormatD3I1K16uC16u, 1, 3, { 0, 3 }, { 0, 2, 0, 0, 2, 3 });
    CurvePtr headTilt = BuildCurve(SinewCurveFormatD4Constant32f, 0, 4, {}, Turn(0, kHalfTurn / 2));
    CurvePtr headGrow = BuildCurve(
        SinewCurveFormatD9I1K16uC16u, 1, 9, { 0, 3 }, { 1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 0, 0, 0, 4, 0, 0, 0, 4 });
    CurvePtr tailWag = BuildCurve(SinewCurveFormatDaK8uC8u, 1, 1, { 0, 3 }, { 0, 1 });

    // Sorted by name, as the group's flag says.
    SinewTransformTrack dogTracks[3] = {
        { "head", 0, *headTilt, *headLine, *headGrow },
        { "root", 0, *identity4, *rootSlide, *identity9 },
        { "spine", 0, *spineTurn, *spineStand, *identity9 },
    };
    SinewVectorTrack tail = { "tail", 0, 1, *tailWag };
    SinewTransformTrack catTracks[1] = { { "root", 0, *identity4, *identity3, *identity9 } };
    SinewTrackGroup cat = {};
    SinewTrackGroup dog = {};
    SinewTrackGroup* groups[2] = { &cat, &dog };
    SinewAnimation animation = { "trot", 3.0f, 0.1f, 1.0f, { 2, groups } };
    SinewAnimation* animations[1] = { &animation };
    SinewFileInfo info = {};

    Animation()
    {
        SinewMakeIdentityTransform(&cat.InitialPlacement);
        SinewMakeIdentityTransform(&dog.InitialPlacement);
        cat.Name = "cat";
        cat.TransformTracks = { 1, catTracks };
        dog.Name = "dog";
        dog.TransformTracks = { 3, dogTracks };
        dog.VectorTracks = { 1, &tail };
        dog.AccumulationFlags = SinewTrackGroupTracksSorted;
        info.FromFileName = "trot.anim";
        info.Animations = { 1, animations };
    }

    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    std::vector<uint8_t> Write() const
    {
        sinew::FileBuilder builder(2, sinew::FileInfoTypeTag);
        builder.AssignSection(SinewReal32Type, 1);
        return WriteTree(builder, SinewFileInfoType, &info);
    }
};

} // namespace sample
