/*
 * Turns offset, angle and scale into a texture matrix for one stage, while the pass block switches
 * that stage's transform on. A setter changes only the stored matrix, so its effect shows from the
 * next Begin.
 */
#include "Library/Graphics/Techniques/TextureAnimationTechnique.h"

#include "Library/Graphics/Device/GraphicsManager.h"

#include <cmath>

using namespace RenderStateId;
using namespace RenderValue;

TextureAnimationTechnique::TextureAnimationTechnique(int stage, int texCoordIndex)
    : stage(stage)
{
    RenderStateBlock& pass = AddPass();
    pass.Set(RenderStateId::TexCoordIndex, uint32_t(texCoordIndex), stage);
    pass.Set(RenderStateId::TextureTransform, TransformTwoCoordinates, stage);
    GetClosingStates().Set(RenderStateId::TexCoordIndex, uint32_t(stage), stage);
    GetClosingStates().Set(RenderStateId::TextureTransform, TransformOff, stage);
}

bool TextureAnimationTechnique::Begin(bool saveStates)
{
    GraphicsManager::Instance()->SetTextureTransform(textureMatrix, stage);
    return Technique::Begin(saveStates);
}

void TextureAnimationTechnique::End()
{
    Technique::End();
    // The matrix is not part of the state blocks, so it needs its own reset here.
    GraphicsManager::Instance()->SetTextureTransform(Matrix4::Identity, stage);
}

void TextureAnimationTechnique::SetOffset(const Vector2& newOffset)
{
    offset = newOffset;
    RebuildMatrix();
}

void TextureAnimationTechnique::SetAngle(float newAngle)
{
    angle = newAngle;
    RebuildMatrix();
}

void TextureAnimationTechnique::SetScale(const Vector2& newScale)
{
    scale = newScale;
    RebuildMatrix();
}

void TextureAnimationTechnique::RebuildMatrix()
{
    // A coordinate is turned, then moved by the offset, then scaled: with angle 0, scale 2 and
    // offset 0.25, u = 0 becomes 2 x 0.25 = 0.5.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    textureMatrix = Matrix4(c * scale.x, s * scale.y, 0.0f, 0.0f, -s * scale.x, c * scale.y, 0.0f, 0.0f,
        scale.x * offset.x, scale.y * offset.y, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}
