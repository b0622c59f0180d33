// The sky around the camera: a game element that its owner moves to the
// camera's position every frame. In this least form it knows its variant
// (0 default, 1 beach, 2 fields, 3 forest) and its position and draws
// nothing; the places bring its sky and land models.
#pragma once

#include "Library/Core/Math/Vector3.h"
#include "Library/Core/Objects/GameElement.h"

class SkyDome : public GameElement
{
public:
    explicit SkyDome(int variant = 0);

    const char* GetClassName() const override { return "SkyDome"; }
    void Serialize(Serializer& serializer, const char* name) override { }
    void Update(float dt) override { }
    void Render() override { }

    void SetPosition(const Vector3& at);
    Vector3 GetPosition() const;
    int GetVariant() const { return variant; }

private:
    int variant;
};
