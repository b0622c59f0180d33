/*
 * Turns a pixel into a picking ray by undoing the projection and then the view.
 */
#include "Library/World/Collision/ScreenRay.h"

#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Device/GraphicsManager.h"

Ray ScreenToWorldRay(const Vector2& screenPoint, float length)
{
    const GraphicsManager* graphics = GraphicsManager::Instance();
    const Matrix4& projection = graphics->GetMatrix(MatrixStack::Projection);
    // Maps pixels to -1 .. 1 (600 of 800 gives 0.5), then divides out the projection's scale.
    const float x = (2.0f * screenPoint.x / float(graphics->GetScreenWidth()) - 1.0f) / projection.m[0];
    // Negated because pixel rows count downwards.
    const float y = -(2.0f * screenPoint.y / float(graphics->GetScreenHeight()) - 1.0f) / projection.m[5];
    const Matrix4 eye = graphics->GetMatrix(MatrixStack::View).Inverse();
    // Camera axes in the world; the screen's centre gives the third alone.
    const Vector3 direction = Vector3(eye.m[0], eye.m[1], eye.m[2]) * x + Vector3(eye.m[4], eye.m[5], eye.m[6]) * y
        + Vector3(eye.m[8], eye.m[9], eye.m[10]);
    // The constructor makes the direction unit.
    return Ray(eye.GetTranslation(), direction, length);
}
