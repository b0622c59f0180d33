// Free flight steered by the player: the engine's default mapper moves it
// with D, Q, Z and S and turns it with the mouse while the right button is
// held. The game's own mapper answers 0 for those actions, so in the game it
// shows the position and rotation the game sets. Speeds are per frame.
#pragma once

#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Cameras/CameraController.h"

class FirstPersonController : public CameraController
{
public:
    void Update(float dt, Camera& camera) override;
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "FirstPersonController"; }

    // The camera position; "Position" holds it negated.
    void SetPosition(const Vector3& cameraPosition) { position = -cameraPosition; }
    Vector3 GetPosition() const { return -position; }
    void SetRotation(const Matrix3& value) { rotation = value; }
    const Matrix3& GetRotation() const { return rotation; }
    void SetEnableControl(bool enable) { enableControl = enable; }

private:
    void Steer();

    Vector3 speed { 0.25f, 0.25f, 0.25f };
    float mouseSpeed = 1.0f;
    Vector3 position;
    Matrix3 rotation;
    bool enableControl = false;
};
