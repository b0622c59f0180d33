/*
 * Lets the editor drag a way-point path or one of its points by a single matrix. SetTransform only
 * stores the matrix and raises a flag; Update carries the move into the path, then reads the keys
 * and puts the handle back on the current point. That order matters: placing the handle first
 * would overwrite a drag not yet applied.
 */
#include "Game/World/WayPointPathProxy.h"

#include "Game/World/IWayPointPath.h"
#include "Library/Core/Base/Object.h"
#include "Library/Input/EngineActions.h"
#include "Library/Input/InputController.h"
#include "Library/Platform/Input/VirtualKeys.h"

namespace {

bool KeyPressed(int key)
{
    return InputController::Instance()->GetValue(EngineAction::KeyPressed, key) > 0.0f;
}

} // namespace

void WayPointPathProxy::SetTransform(const Matrix4& m)
{
    proxyTransform = m;
    changed = true;
}

bool WayPointPathProxy::CanHandle(Object* object)
{
    return dynamic_cast<IWayPointPath*>(object) != nullptr;
}

bool WayPointPathProxy::Attach(Object* object)
{
    path = dynamic_cast<IWayPointPath*>(object);
    currentPoint = 0;
    referenceTransform = Matrix4::Identity;
    if (path != nullptr && path->GetPointCount() > 0)
        referenceTransform = Matrix4::Translation(*path->GetPoint(0));
    proxyTransform = referenceTransform;
    changed = true;
    mode = WholePath;
    return false;
}

void WayPointPathProxy::RenderDebug()
{
    if (path != nullptr)
        path->RenderDebug();
}

void WayPointPathProxy::Update(float dt)
{
    if (path == nullptr)
        return;
    ApplyChanges();
    ReadModeKeys();
    if (mode == WholePath) {
        PlaceAtCurrentPoint();
        // The reference follows each applied drag, so the next one counts only from here.
        // Single-point mode leaves it untouched, and the frame that returns to mode 0 renews it
        // here.
        referenceTransform = proxyTransform;
    } else {
        EditPoints();
    }
}

void WayPointPathProxy::ApplyChanges()
{
    if (!changed)
        return;
    changed = false;
    if (mode == SinglePoint) {
        if (currentPoint < 0 || currentPoint >= path->GetPointCount())
            return;
        path->SetPoint(currentPoint, proxyTransform.GetTranslation());
        // Read back from the path, so the handle stands where the point was really stored if
        // SetPoint changed it.
        proxyTransform = Matrix4::Translation(*path->GetPoint(currentPoint));
        return;
    }
    // The whole path follows the proxy's move from where it was taken.
    const Matrix4 move = referenceTransform.Inverse() * proxyTransform;
    // A handle taken at (10, 0, 0) and dragged to (12, 0, 5) shifts each point by (2, 0, 5).
    for (int i = 0; i < path->GetPointCount(); ++i) {
        Vector3 moved;
        move.TransformPoint(moved, *path->GetPoint(i));
        path->SetPoint(i, moved);
    }
}

void WayPointPathProxy::ReadModeKeys()
{
    if (KeyPressed(VirtualKey::Digit(1)))
        mode = WholePath;
    if (KeyPressed(VirtualKey::Digit(2)))
        mode = SinglePoint;
}

void WayPointPathProxy::EditPoints()
{
    const int count = path->GetPointCount();
    if (currentPoint < 0 || currentPoint >= count)
        currentPoint = 0;
    if (KeyPressed(VirtualKey::PageUp))
        currentPoint = currentPoint + 1 < count ? currentPoint + 1 : 0;
    // Steps wrap round: from point 0 of five this goes to 4. An empty path gives -1, which
    // PlaceAtCurrentPoint ignores.
    if (KeyPressed(VirtualKey::PageDown))
        currentPoint = currentPoint > 0 ? currentPoint - 1 : count - 1;
    if (KeyPressed(VirtualKey::Insert) && count > 0) {
        path->InsertPointAfter(currentPoint);
        ++currentPoint;
    }
    if (KeyPressed(VirtualKey::Delete) && path->GetPointCount() > 1) {
        path->RemovePoint(currentPoint);
        // Deleting the last of five leaves index 4 past the end, so 3 is chosen.
        if (currentPoint >= path->GetPointCount())
            currentPoint = path->GetPointCount() - 1;
    }
    PlaceAtCurrentPoint();
}

void WayPointPathProxy::PlaceAtCurrentPoint()
{
    if (currentPoint >= 0 && currentPoint < path->GetPointCount())
        proxyTransform = Matrix4::Translation(*path->GetPoint(currentPoint));
}
