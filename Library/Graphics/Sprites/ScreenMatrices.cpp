/*
 * Pushes and pops the world, view and projection matrices of a 2D pass, sized to the current
 * render target.
 */
#include "Library/Graphics/Sprites/ScreenMatrices.h"

#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderTarget.h"

namespace ScreenMatrices {

void Push(float unitsToPixelsX, float unitsToPixelsY)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    const auto w = float(graphics->GetRenderTarget()->GetWidth());
    const auto h = float(graphics->GetRenderTarget()->GetHeight());
    graphics->PushMatrix(MatrixStack::World);
    graphics->SetMatrix(Matrix4::Identity, MatrixStack::World);
    Matrix4 view;
    // The translation is set after the scale and so stays in pixels. On a 1280 x 720 target with
    // factors 1.6 and 1.2, the point (400, 300) becomes (640 - 640, -360 + 360), the centre.
    view.Scale(unitsToPixelsX, -unitsToPixelsY, 1.0f);
    view.SetTranslation(-w / 2.0f, h / 2.0f, 0.0f);
    graphics->PushMatrix(MatrixStack::View);
    graphics->SetMatrix(view, MatrixStack::View);
    graphics->PushMatrix(MatrixStack::Projection);
    graphics->SetMatrix(Matrix4::Ortho(w, h, 0.0f, 100.0f), MatrixStack::Projection);
}

void Pop()
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PopMatrix(MatrixStack::World);
    graphics->PopMatrix(MatrixStack::View);
    graphics->PopMatrix(MatrixStack::Projection);
}

} // namespace ScreenMatrices
