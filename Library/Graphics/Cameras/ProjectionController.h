// The projection controller every camera of the game has,
// PerspectiveController: a left-handed perspective from a vertical field of
// view, an aspect and the two clip planes. The game's own comes from Create,
// which takes the aspect once from the viewport.
#pragma once

#include "Library/Graphics/Cameras/CameraController.h"

class PerspectiveController : public CameraController
{
public:
    // A fixed, serialized aspect.
    PerspectiveController(float fov, float aspect, float nearClip, float farClip);

    // FOV pi/4, clips 2 and 2000, the aspect of the current viewport clamped
    // to 1 .. 16/9 and not fixed. The caller owns the controller.
    static PerspectiveController* Create();

    void Update(float dt, Camera& camera) override;
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "PerspectiveController"; }

    void SetAspect(float value) { aspect = value; }
    // Vertical, in radians; the ball game widens it as the ball climbs.
    void SetFov(float value) { fov = value; }
    void SetFixedAspect(bool fixed) { fixedAspect = fixed; }
    // The overview maps look from high above and clip close to the ground.
    void SetNearClip(float value) { nearClip = value; }
    // The yard draws nothing beyond its own walls' reach.
    void SetFarClip(float value) { farClip = value; }
    float GetAspect() const { return aspect; }

private:
    float fov;
    float aspect;
    float nearClip;
    float farClip;
    bool fixedAspect = true;
};
