// SkyDome: the backdrop of an outdoor scene: an outer model (the sky) that
// turns slowly about the vertical and an inner model (the distant land)
// that stands still. Both follow the element's position, so the owner keeps
// the dome round the viewer by moving the element; the element's rotation
// and scale are not used.
//
// Contract:
// - Owns both models (either may be null) and deletes them.
// - Both models are scaled alike by "WantedRadius" over the measured size
//   (the x extent of the outer model's first mesh at construction). A
//   measured size of 0 (no outer model, or one without meshes) scales by 1.
// - The turn is a function of the time the dome has been updated, so the
//   sky turns at a constant rate wherever the element stands.
// - Render draws the outer model, then the inner one; it sets no render
//   states of its own.
#pragma once

#include "Library/Core/Math/Vector3.h"
#include "Library/Core/Objects/GameElement.h"

class Model;

class SkyDome : public GameElement
{
public:
    SkyDome(Model* outer, Model* inner);
    ~SkyDome() override;

    const char* GetClassName() const override { return "SkyDome"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;

    void SetWantedRadius(float radius) { wantedRadius = radius; }
    float GetMeasuredSize() const { return measuredSize; }
    Model* GetOuterModel() const { return outerModel; }
    Model* GetInnerModel() const { return innerModel; }

    void SetPosition(const Vector3& at);
    Vector3 GetPosition() const;

private:
    float GetScale() const;
    void Place(Model* model, float angle, float height, float dt) const;

    float measuredSize = 0.0f;
    float wantedRadius = 0.0f;
    Model* outerModel;
    Model* innerModel;
    float rotationSpeed = 0.5f; // degrees per second
    float elapsed = 0.0f;
    float outerHeight = 0.0f;
    float innerHeight = 0.0f;
    float outerRotation = 0.0f; // radians
    float innerRotation = 0.0f; // radians
};
