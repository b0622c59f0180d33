/*
 * Draws a scene into an off-screen texture with its own matrices. Begin and End bracket the
 * drawing and must be paired, because only one earlier target is remembered.
 */
#include "Library/Graphics/Cameras/CameraRenderTarget.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Sprites/ImageSprite.h"

CameraRenderTarget::CameraRenderTarget(int width, int height)
{
    Create(width, height, PixelFormat::A8R8G8B8);
    // Owned here and deleted in the destructor, before the base class that supplies its texture is
    // torn down.
    sprite = new ImageSprite(GetTexture());
    // A default until SetProjectionMatrix replaces it; Pi * 0.25 is 45 degrees.
    projection.SetPerspectiveFov(Pi * 0.25f, 1.0f, 1.0f, 100.0f, true);
}

CameraRenderTarget::~CameraRenderTarget()
{
    delete sprite;
}

void CameraRenderTarget::Begin()
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    // A second Begin without End would store this target as its own predecessor and lose the real
    // one.
    previous = graphics->GetRenderTarget();
    graphics->SetRenderTarget(this, true, Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Pushed before they are set, so that the pops in End bring back the caller's matrices.
    graphics->PushMatrix(MatrixStack::View);
    graphics->PushMatrix(MatrixStack::Projection);
    graphics->SetMatrix(view, MatrixStack::View);
    graphics->SetMatrix(projection, MatrixStack::Projection);
}

void CameraRenderTarget::End()
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetRenderTarget(previous, true, Color(1.0f, 1.0f, 1.0f, 1.0f));
    graphics->PopMatrix(MatrixStack::View);
    graphics->PopMatrix(MatrixStack::Projection);
}
