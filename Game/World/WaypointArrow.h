// WaypointArrow: a bobbing, spinning arrow that stands over the next way
// point and takes its colour from the viewer's distance (green near, yellow
// at middle distance, red far). When its target moves it rises out of sight
// at the old point for half "SwitchTime" and drops in at the new one for the
// other half; the bobbing and the spin stand still meanwhile.
//
// Contract:
// - Owns its mesh (which may be null: it then draws nothing).
// - A disabled arrow draws nothing but keeps bobbing, spinning and
//   colouring.
// - A target equal to the present one starts no switch.
#pragma once

#include "Game/World/DistanceColors.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector3.h"

class Mesh;

class WaypointArrow : public Object
{
public:
    explicit WaypointArrow(Mesh* owned);
    ~WaypointArrow() override;

    const char* GetClassName() const override { return "WaypointArrow"; }
    void Serialize(Serializer& serializer, const char* name) override;
    virtual void Render();
    virtual void Update(float dt);

    void SetTarget(const Vector3& viewer, const Vector3& target, bool immediate);
    void SetEnabled(bool on) { enabled = on; }
    bool IsEnabled() const { return enabled; }
    const Vector3& GetPosition() const { return position; }
    const Matrix4& GetTransform() const { return transform; }
    const Color& GetCurrentColor() const { return currentColor; }

    // Multiplies the axis columns of the rotation part by the scaling's x,
    // y and z; the position is not scaled. Both guide arrows scale so.
    static void ScaleAxes(Matrix4& transform, const Vector3& scaling);

private:
    // The height above the way point during a switch (the timer already
    // advanced), moving the arrow to the target in the drop-in half.
    float SwitchHeight();

    bool enabled = true;
    Mesh* mesh;
    Matrix4 transform;
    Vector3 scaling { 1.0f, 1.0f, 1.0f };
    Vector3 position;
    Vector3 viewer;
    Vector3 target;
    float switchTimer = 0.0f;
    float height = 2.0f;
    DistanceColors colors;
    float bounceSpeed = 0.5f; // radians of the sine per second
    float bounceAmount = 0.3f;
    float rotationSpeed = Pi; // radians per second
    float switchTime = 1.0f;
    float startAtHeight = 50.0f;
    Color currentColor = Color::White;
    float time = 0.0f;
};
