// GameElementProxy: a game element that shows one positionable object it
// holds a pointer to (an animated model, for game models, the floating
// arrow and the birds of a flock). The element's transform is the shown
// object's own: reading or setting it goes straight through.
//
// Contract:
// - The proxy neither creates nor deletes the object; the derived class
//   that owns it does. The object must be set (non-null) before the
//   transform is read or set.
// - Main thread only.
#pragma once

#include "Library/Core/Objects/GameElementBase.h"

template <class T> class GameElementProxy : public GameElementBase
{
public:
    explicit GameElementProxy(T* shown)
        : model(shown)
    {
    }

    const Matrix4* GetTransform() const override { return model->GetTransform(); }
    void SetTransform(const Matrix4& m) override { model->SetTransform(m); }

    T* GetModel() const { return model; }

protected:
    T* model;
};
