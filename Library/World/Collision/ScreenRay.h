// The ray from the camera through a point of the screen, for every mouse
// pick: built from the graphics manager's current view and projection and
// the back buffer's size.
#pragma once

class Ray;
class Vector2;

// screenPoint in back-buffer pixels; the ray starts at the eye and runs
// length units into the scene.
Ray ScreenToWorldRay(const Vector2& screenPoint, float length);
