/*
 * Each frame a look point chases the target, a shown distance picks the colour, and the arrow is
 * placed from the camera and turned towards the look point. SetTarget stores the goals; Update
 * moves the followed values and then places both models with one transform; Render draws what the
 * last Update left.
 */
#include "Game/Characters/FloatingArrow.h"

#include "Game/World/WaypointArrow.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/SinewModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

FloatingArrow::FloatingArrow(Anim::SinewModel* arrow, Anim::SinewModel* second)
    : GameElementProxy<Anim::SinewModel>(arrow)
    , second(second)
{
}

FloatingArrow::~FloatingArrow()
{
    delete model;
    delete second;
}

void FloatingArrow::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("FloatingArrow", name);
    serializer.BeginGroup("Position", "");
    serializer.SerializeMatrix4("Matrix", matrix);
    serializer.SerializeVector3("Scaling", scaling);
    serializer.EndGroup();
    serializer.BeginGroup("Color", "");
    colors.Serialize(serializer);
    serializer.SerializeFloat("Color Speed", colorSpeed);
    serializer.EndGroup();
    serializer.BeginGroup("LookAt", "");
    serializer.SerializeVector3("LookAt", lookAt);
    serializer.SerializeFloat("LookAt Speed", lookAtSpeed);
    serializer.EndGroup();
    serializer.EndGroup();
}

void FloatingArrow::SetTarget(const Vector3& from, const Vector3& target, bool immediate)
{
    lookAt = target;
    targetDistance = (from - target).Length();
    if (immediate) {
        lookPoint = target;
        shownDistance = targetDistance;
    }
}

void FloatingArrow::FollowLookAt(float dt)
{
    const Vector3 way = lookAt - lookPoint;
    const float length = way.Length();
    // The step is a share of the remaining way: 10 units off, at speed 50 and dt 0.02, the point
    // moves 1 unit, a tenth of it. The length test avoids dividing by zero after arrival.
    if (std::abs(length) > FLT_EPSILON)
        lookPoint = lookPoint + way * (std::min(length, dt * lookAtSpeed) / length);
}

void FloatingArrow::Update(float dt)
{
    FollowLookAt(dt);
    // At speed 25 and dt 0.02 a gap of 80 adds only 0.5, while a gap of -15 is the smaller value
    // and is taken whole.
    shownDistance += std::min(targetDistance - shownDistance, dt * colorSpeed);
    colorTechnique.SetColor(colors.GetColor(shownDistance));
    if (model != nullptr)
        Place();
}

void FloatingArrow::Place()
{
    // The inverse view matrix carries the camera-relative placement into the world, so the arrow
    // moves along with the camera.
    Matrix4 placed = matrix * GraphicsManager::Instance()->GetMatrix(MatrixStack::View).Inverse();
    const Vector3 forward = placed.GetRotation().GetRow2();
    const float heading = std::atan2(forward.x, forward.z);
    const Vector3 at = placed.GetTranslation();
    const float bearing = std::atan2(lookPoint.x - at.x, lookPoint.z - at.z);
    // Multiplying from the left turns the arrow in its own space before it is placed, so its
    // position does not change.
    placed = Matrix4::RotationY(bearing - heading) * placed;
    WaypointArrow::ScaleAxes(placed, scaling);
    SetTransform(placed);
    if (second != nullptr)
        second->SetTransform(placed);
}

void FloatingArrow::Render()
{
    if (model == nullptr)
        return;
    blendTechnique.Apply(true);
    model->Render();
    blendTechnique.End();
    colorTechnique.Apply(true);
    if (second != nullptr)
        second->Render();
    colorTechnique.End();
}
