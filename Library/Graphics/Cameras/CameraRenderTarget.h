// A render target with a camera of its own: a square-ish off-screen picture
// of the scene seen through its own view and projection, with a sprite over
// its texture to show it. Begin makes it current (cleared to white) with its
// matrices on the stacks; End returns to the target that was current before
// (also cleared to white) and pops the matrices.
#pragma once

#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Device/RenderTarget.h"

class ImageSprite;

class CameraRenderTarget : public RenderTarget
{
public:
    CameraRenderTarget(int width, int height);
    ~CameraRenderTarget() override;

    void SetViewMatrix(const Matrix4& matrix) { view = matrix; }
    void SetProjectionMatrix(const Matrix4& matrix) { projection = matrix; }
    const Matrix4& GetViewMatrix() const { return view; }
    const Matrix4& GetProjectionMatrix() const { return projection; }
    ImageSprite* GetSprite() const { return sprite; }

    void Begin();
    void End();

private:
    ImageSprite* sprite = nullptr;
    Matrix4 view;
    Matrix4 projection;
    RenderTarget* previous = nullptr;
};
