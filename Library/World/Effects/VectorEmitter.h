// Produces a point for each new particle (where it starts, how it moves),
// around the emitter's position. The type number says which kind of
// emitter it is, as the settings store it.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Vector3.h"

class VectorEmitter : public Object
{
public:
    // Each kind gives its own number, so an emitter made in code writes
    // settings that read back as the same kind.
    explicit VectorEmitter(int type)
        : type(type)
    {
    }

    virtual void Emit(Vector3& out) = 0;
    virtual int GetType() const { return type; }
    virtual void SetType(int value) { type = value; }

    // Owners that move an effect (a watering can's spray) move this.
    const Vector3& GetPosition() const { return position; }
    void SetPosition(const Vector3& value) { position = value; }

protected:
    Vector3 position;

private:
    int type = 0;
};
