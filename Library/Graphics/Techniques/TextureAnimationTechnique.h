// Moves, turns and scales the texture coordinates of one stage: water,
// conveyor-like surfaces and scrolling signs. Each setter rebuilds the
// two-coordinate texture matrix; Begin sets it on the stage and End puts
// the stage's transform back to identity.
#pragma once

#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Techniques/Technique.h"

class TextureAnimationTechnique : public Technique
{
public:
    TextureAnimationTechnique(int stage, int texCoordIndex);

    bool Begin(bool saveStates) override;
    void End() override;

    void SetOffset(const Vector2& newOffset);
    void SetAngle(float newAngle);
    void SetScale(const Vector2& newScale);
    const Matrix4& GetTextureMatrix() const { return textureMatrix; }

private:
    void RebuildMatrix();

    int stage;
    Vector2 offset { 0.0f, 0.0f };
    float angle = 0.0f;
    Vector2 scale { 1.0f, 1.0f };
    Matrix4 textureMatrix;
};
