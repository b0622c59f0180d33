// A named transform in a level file, which scripts and shops look up by
// name: where someone stands, where a horse is led to.
#pragma once

#include "Library/Core/Objects/GameElement.h"

class PositionElement : public GameElement
{
public:
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "PositionElement"; }
    void Render() override { }
    void Update(float dt) override { }
};
