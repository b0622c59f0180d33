// Cylinder: a round column standing on its position along its axis, with a
// radius and a height; the height is centred on the position. A collision
// shape that the game's levels do not use.
//
// IntersectsLine answers only the cases it can decide cheaply: lines along
// the axis and lines square to it. Oblique lines are never reported.
#pragma once

#include "Library/Core/Math/Vector3.h"

class Cylinder
{
public:
    void SetPosition(const Vector3& newPosition) { position = newPosition; }
    void SetAxis(const Vector3& newAxis) { axis = newAxis; }
    void SetRadius(float newRadius) { radius = newRadius; }
    void SetHeight(float newHeight) { height = newHeight; }
    const Vector3& GetPosition() const { return position; }
    const Vector3& GetAxis() const { return axis; }
    float GetRadius() const { return radius; }
    float GetHeight() const { return height; }

    // Whether the endless line through origin along direction meets the
    // cylinder; see above for the lines it leaves out.
    bool IntersectsLine(const Vector3& origin, const Vector3& direction) const;

private:
    Vector3 position;
    Vector3 axis { 0.0f, 1.0f, 0.0f };
    float radius = 1.0f;
    float height = 1.0f;
};
