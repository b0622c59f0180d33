// A camera that flies along an animated path: a bone of a model, animated
// by a path file, carries the camera, and the view is the inverse of that
// bone's matrix. The controller loads the model and animation files into the
// model scene, where they stay until the state ends, and owns the path model
// it makes from the named model.
#pragma once

#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Cameras/CameraController.h"

namespace Anim {
class AnimationTracker;
class SinewModel;
} // namespace Anim

class CameraPathController : public CameraController
{
public:
    CameraPathController(const char* modelFile, const char* animationFile, const char* modelName);
    ~CameraPathController() override;
    CameraPathController(const CameraPathController&) = delete;
    CameraPathController& operator=(const CameraPathController&) = delete;

    void Update(float dt, Camera& camera) override;
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "CameraPathController"; }

    // Starts the model's animation of that name at the clock; an unknown
    // name leaves no animation to steer.
    void Play(const char* animationName, float startClock);
    void Stop();
    void SetBone(const char* boneName);

    void SetSpeed(float value) { speed = value; }
    float GetSpeed() const { return speed; }
    void SetLoopCount(int value) { loopCount = value; }
    int GetLoopCount() const { return loopCount; }
    int GetBoneIdx() const { return boneIdx; }
    // The negated translation of the bone, as the last update found it.
    const Vector3& GetPosition() const { return position; }
    bool HasPathModel() const { return pathModel != nullptr; }
    Anim::AnimationTracker* GetTracker() const { return tracker; }

private:
    Vector3 position;
    Matrix3 rotation;
    float speed = 1.0f;
    int loopCount = 1;
    int boneIdx = 0;
    Anim::SinewModel* pathModel = nullptr;
    Anim::AnimationTracker* tracker = nullptr;
};
