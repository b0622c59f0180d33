// A scene light of the fixed-function renderer: a game element, made by the
// class name "Light" from level files, that holds the settings of one device
// light. Its position and direction are the element's transform.
//
// States set its colours and direction and hand it to
// GraphicsManager::SetLight; the light itself draws nothing and does nothing
// on update. Settings of other types are written only where they matter:
// attenuation for point and spot lights, the cone for spot lights.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Core/Objects/GameElement.h"
#include "Library/Graphics/Device/DeviceLight.h"

class Light : public GameElement
{
public:
    Light() = default;

    const char* GetClassName() const override { return "Light"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Render() override { }
    void Update(float) override { }

    void SetEnabled(bool on) { enabled = on; }
    void SetType(int lightType) { type = lightType; }
    void SetAmbient(const Color& color) { ambient = color; }
    void SetDiffuse(const Color& color) { diffuse = color; }
    void SetSpecular(const Color& color) { specular = color; }
    void SetAttenuation(const Vector3& factors) { attenuation = factors; }
    void SetRange(float distance) { range = distance; }
    void SetOuterAngle(float radians) { outerAngle = radians; }
    void SetInnerAngle(float radians) { innerAngle = radians; }
    void SetFallOff(float value) { fallOff = value; }
    // Looks from the light's position along the direction, given in view
    // space: the transform is taken back through the current view matrix.
    void SetDirection(const Vector3& direction);

    bool IsEnabled() const { return enabled; }
    int GetType() const { return type; }
    const Color& GetAmbient() const { return ambient; }
    const Color& GetDiffuse() const { return diffuse; }
    const Color& GetSpecular() const { return specular; }
    const Vector3& GetAttenuation() const { return attenuation; }
    float GetRange() const { return range; }
    float GetOuterAngle() const { return outerAngle; }
    float GetInnerAngle() const { return innerAngle; }
    float GetFallOff() const { return fallOff; }

    // What the device needs of this light for one of its slots.
    DeviceLight ToDeviceLight() const;

private:
    bool enabled = false;
    int type = LightType::Directional;
    Vector3 attenuation { 1.0f, 0.0f, 0.0f };
    float range = 100.0f;
    float outerAngle = 1.5707964f;
    float innerAngle = 0.0f;
    float fallOff = 1.0f;
    Color ambient { 0.0f, 0.0f, 0.0f, 1.0f };
    Color diffuse { 1.0f, 1.0f, 1.0f, 1.0f };
    Color specular { 0.0f, 0.0f, 0.0f, 1.0f };
};
