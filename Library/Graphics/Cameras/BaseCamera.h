// A camera as the renderer sees it: a view and a projection matrix that a
// state's render pass loads into the graphics manager before it draws.
#pragma once

#include "Library/Core/Math/Matrix4.h"

class BaseCamera
{
public:
    BaseCamera() = default;
    virtual ~BaseCamera() = default;

    virtual void Update(float dt) { }

    // View into the view stack, projection into the projection stack.
    void Apply() const;

    Matrix4& GetViewMatrix() { return view; }
    const Matrix4& GetViewMatrix() const { return view; }
    Matrix4& GetProjectionMatrix() { return projection; }
    const Matrix4& GetProjectionMatrix() const { return projection; }
    void SetViewMatrix(const Matrix4& matrix) { view = matrix; }
    void SetProjectionMatrix(const Matrix4& matrix) { projection = matrix; }

private:
    Matrix4 view;
    Matrix4 projection;
};
