// Lets the editor's move tool handle an object without a transform of its
// own: the proxy offers one, and carries the changes over to the object.
#pragma once

#include "Library/Core/Math/Matrix4.h"

class Object;

class PositionEditorProxy
{
public:
    virtual ~PositionEditorProxy() = default;
    virtual Matrix4* GetTransform() = 0;
    virtual void SetTransform(const Matrix4& m) = 0;
    virtual bool CanHandle(Object* object) = 0;
    virtual bool Attach(Object* object) = 0;
    virtual void RenderDebug() = 0;
    virtual void Update(float dt) = 0;
};
