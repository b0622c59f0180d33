// FloatingArrow: an arrow held at a fixed place in front of the camera that
// turns about its vertical axis to point at a target, coloured by the
// distance to it like the way-point arrow. The look point follows the
// target at a limited speed, and the shown distance may grow only at a
// limited speed but drops to a nearer target at once.
//
// Contract:
// - Owns both models (the arrow, drawn blended, and a second one drawn in
//   the distance colour); without an arrow model it only follows and
//   colours, and draws nothing.
// - The game constructs none today; the class is whole.
#pragma once

#include "Game/Characters/GameElementProxy.h"
#include "Game/World/DistanceColors.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"

namespace Anim {
class SinewModel;
}

class FloatingArrow : public GameElementProxy<Anim::SinewModel>
{
public:
    FloatingArrow(Anim::SinewModel* arrow, Anim::SinewModel* second);
    ~FloatingArrow() override;

    const char* GetClassName() const override { return "FloatingArrow"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Render() override;
    void Update(float dt) override;
    void ResetStatus() override { }

    void SetTarget(const Vector3& from, const Vector3& target, bool immediate);
    const Vector3& GetLookAt() const { return lookAt; }
    const Vector3& GetLookPoint() const { return lookPoint; }
    float GetShownDistance() const { return shownDistance; }
    const Color& GetColor() const { return colorTechnique.GetColor(); }

private:
    void FollowLookAt(float dt);
    void Place();

    Anim::SinewModel* second;
    Matrix4 matrix;
    Vector3 scaling { 1.0f, 1.0f, 1.0f };
    Vector3 lookPoint;
    Vector3 lookAt;
    float lookAtSpeed = 50.0f;
    DistanceColors colors;
    float colorSpeed = 25.0f;
    float targetDistance = 0.0f;
    float shownDistance = 0.0f;
    BlendTechnique blendTechnique { false, true, false };
    ColorTechnique colorTechnique { Color::White, true, false };
};
