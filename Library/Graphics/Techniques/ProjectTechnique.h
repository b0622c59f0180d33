// Projects a texture onto whatever is drawn, as a slide projector would:
// camera-space positions become texture coordinates through a texture
// matrix built from the projector's view and projection. The projected
// shadow receives its shadow texture this way.
//
// Contract:
// - Init makes the one pass from scratch; Setup rebuilds it only when
//   forced or when the stage changes, and otherwise swaps the texture.
// - Begin sets the texture matrix on the stage before the passes; End puts
//   the stage's transform back to identity and applies the closing block
//   once more, so the stage is left off whatever Begin saved.
#pragma once

#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Techniques/Technique.h"

class Texture;

class ProjectTechnique : public Technique
{
public:
    ProjectTechnique() = default;

    bool Begin(bool saveStates) override;
    void End() override;

    void Init(int stage, Texture* texture, const Matrix4& projector);
    void Setup(int newStage, Texture* texture, bool force);
    // Texture matrix = inverse(view top) x projector x clip-to-texture.
    void SetProjector(const Matrix4& projector);

    const Matrix4& GetTextureMatrix() const { return textureMatrix; }
    int GetStage() const { return stage; }
    Texture* GetTexture() const { return texture; }

private:
    Matrix4 textureMatrix;
    int stage = 0;
    Texture* texture = nullptr;
};
