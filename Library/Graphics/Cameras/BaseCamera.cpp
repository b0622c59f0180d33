/*
 * Passes the camera's current view and projection to the graphics manager, view first.
 */
#include "Library/Graphics/Cameras/BaseCamera.h"

#include "Library/Graphics/Device/GraphicsManager.h"

void BaseCamera::Apply() const
{
    GraphicsManager::Instance()->SetMatrix(view, MatrixStack::View);
    GraphicsManager::Instance()->SetMatrix(projection, MatrixStack::Projection);
}
