// Switches between controllers, blending the view over from the previous
// one during a blend time. Both keep running during the blend, so a
// following controller keeps tracking its target. Neither is owned.
#pragma once

#include "Library/Graphics/Cameras/CameraController.h"

class ChangeableController : public CameraController
{
public:
    explicit ChangeableController(CameraController* first);

    void Update(float dt, Camera& camera) override;
    const char* GetClassName() const override { return "ChangeableController"; }

    // A blend time of 0 or less switches at once.
    void ChangeTo(CameraController* controller, float blendTime);
    // No previous controller, elapsed time 0.
    void Reset();
    CameraController* GetPreviousController() const { return previous; }
    CameraController* GetCurrentController() const { return current; }
    bool IsSettled() const { return previous == nullptr; }

private:
    CameraController* current;
    CameraController* previous = nullptr;
    float elapsed = 0.0f;
    float blendTime = 0.0f;
};
