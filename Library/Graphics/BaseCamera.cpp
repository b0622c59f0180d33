/*
 * Loads the camera's view and projection matrices into the graphics manager's matching stacks.
 */
#include "Library/Graphics/BaseCamera.h"

#include "Library/Graphics/GraphicsManager.h"

void BaseCamera::Apply() const
{
    GraphicsManager::Instance()->SetMatrix(view, MatrixStack::View);
    GraphicsManager::Instance()->SetMatrix(projection, MatrixStack::Projection);
}
