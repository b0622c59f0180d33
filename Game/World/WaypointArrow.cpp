/*
 * Hovers an arrow over a target, bouncing, turning and coloured by its distance from the viewer.
 * SetTarget starts a switch timer; Update runs it down, and meanwhile SwitchHeight lifts the arrow
 * at the old place and lowers it at the new. Update also builds the matrix and colour that Render
 * draws with, so it has to run before Render.
 */
#include "Game/World/WaypointArrow.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Techniques/AlphaTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"

#include <algorithm>
#include <cmath>

WaypointArrow::WaypointArrow(Mesh* owned)
    : mesh(owned)
{
}

WaypointArrow::~WaypointArrow()
{
    delete mesh;
}

void WaypointArrow::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("WaypointArrow", name);
    serializer.BeginGroup("Position", "");
    serializer.SerializeVector3("Scaling", scaling);
    serializer.SerializeFloat("Height", height);
    serializer.EndGroup();
    serializer.BeginGroup("Animation", "");
    serializer.SerializeFloat("BounceSpeed", bounceSpeed);
    serializer.SerializeFloat("Bounceamount", bounceAmount);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("RotationSpeed", rotationSpeed);
    serializer.SerializeFloat("SwitchTime", switchTime);
    serializer.SerializeFloat("StartAtHeight", startAtHeight);
    serializer.EndGroup();
    serializer.BeginGroup("Color", "");
    colors.Serialize(serializer);
    serializer.EndGroup();
    serializer.EndGroup();
}

void WaypointArrow::SetTarget(const Vector3& newViewer, const Vector3& newTarget, bool immediate)
{
    viewer = newViewer;
    if (immediate) {
        // Starting at half time skips the rise: the next Update in which time passes puts the
        // arrow over the target and lets it sink.
        switchTimer = switchTime / 2.0f;
        target = newTarget;
    } else if (!(newTarget == target)) {
        switchTimer = switchTime;
        target = newTarget;
    }
}

// With a switch time of 2 and a start height of 10, the arrow is 5 above its usual height at timer
// 1.5, 10 at 1 and 5 again at 0.5. The move to the target comes once the timer is below half, just
// after the highest point.
float WaypointArrow::SwitchHeight()
{
    const float half = switchTime * 0.5f;
    if (switchTimer < half) {
        position = target;
        return height + switchTimer / half * startAtHeight;
    }
    return height + (1.0f - (switchTimer - half) / half) * startAtHeight;
}

void WaypointArrow::Update(float dt)
{
    float lift = height;
    if (switchTimer > 0.0f) {
        switchTimer = std::max(switchTimer - dt, 0.0f);
        lift = SwitchHeight();
    } else {
        // Stands still during a switch, so bounce and turn go on afterwards from where they
        // stopped.
        time += dt;
    }
    const Vector3 point(position.x, position.y + lift + std::sin(bounceSpeed * time) * bounceAmount, position.z);
    currentColor = colors.GetColor((viewer - point).Length());

    transform = Matrix4::RotationY(rotationSpeed * time);
    transform.SetTranslation(point.x, point.y, point.z);
    ScaleAxes(transform, scaling);
}

void WaypointArrow::ScaleAxes(Matrix4& transform, const Vector3& scaling)
{
    const float scale[3] = { scaling.x, scaling.y, scaling.z };
    // Only the upper three by three entries are scaled; the translation set before stays as it is.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            transform.m[row * 4 + column] *= scale[column];
}

void WaypointArrow::Render()
{
    if (!enabled || mesh == nullptr)
        return;
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MatrixStack::World);
    graphics->SetMatrix(transform, MatrixStack::World);
    ColorTechnique colour(currentColor, true, false);
    AlphaTechnique alpha(false, true);
    colour.Apply(true);
    alpha.Apply(true);
    mesh->Render();
    alpha.End();
    colour.End();
    graphics->PopMatrix(MatrixStack::World);
}
