// Produces a float for each new particle (its life, size, angle ...). The
// type number says which kind of emitter it is, as the settings store it.
#pragma once

#include "Library/Core/Base/Object.h"

class FloatEmitter : public Object
{
public:
    // Each kind gives its own number, so an emitter made in code writes
    // settings that read back as the same kind.
    explicit FloatEmitter(int type)
        : type(type)
    {
    }

    virtual float Emit() = 0;
    virtual int GetType() const { return type; }
    virtual void SetType(int value) { type = value; }

private:
    int type = 0;
};
