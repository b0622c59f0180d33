/*
 * Projects a texture onto geometry by taking the camera-space position as texture coordinate and
 * sending it through a matrix. SetProjector computes that matrix, Setup writes the stage states,
 * and Begin loads the matrix ahead of the base class's Begin. End resets the matrix of whichever
 * stage is current, so the stage must not change between Begin and End.
 */
#include "Library/Graphics/Techniques/ProjectTechnique.h"

#include "Library/Graphics/Device/GraphicsManager.h"

using namespace RenderStateId;
using namespace RenderValue;

bool ProjectTechnique::Begin(bool saveStates)
{
    GraphicsManager::Instance()->SetTextureTransform(textureMatrix, stage);
    return Technique::Begin(saveStates);
}

void ProjectTechnique::End()
{
    Technique::End();
    GraphicsManager::Instance()->SetTextureTransform(Matrix4::Identity, stage);
    GraphicsManager::Instance()->SetRenderStates(GetClosingStates());
}

void ProjectTechnique::Init(int newStage, Texture* newTexture, const Matrix4& projector)
{
    Setup(newStage, newTexture, true);
    SetProjector(projector);
}

void ProjectTechnique::Setup(int newStage, Texture* newTexture, bool force)
{
    if (GetPassCount() == 0) {
        AddPass();
        force = true;
    }
    // A call with the same stage skips the rebuild and only swaps the texture below.
    if (force || newStage != stage) {
        stage = newStage;
        RenderStateBlock& pass = GetPass(0);
        pass.Clear();
        if (stage == 0) {
            pass.Set(ColorOperation, OperationSelectArgument1, stage);
            pass.Set(ColorArgument1, ArgumentTexture, stage);
            pass.Set(AlphaOperation, OperationSelectArgument1, stage);
            pass.Set(AlphaArgument1, ArgumentTexture, stage);
        } else {
            pass.Set(ColorOperation, OperationModulate, stage);
            pass.Set(ColorArgument1, ArgumentTexture, stage);
            pass.Set(ColorArgument2, ArgumentCurrent, stage);
        }
        pass.Set(AddressU, AddressClamp, stage);
        pass.Set(AddressV, AddressClamp, stage);
        pass.Set(RenderStateId::TexCoordIndex, TexCoordCameraSpacePosition, stage);
        pass.Set(RenderStateId::TextureTransform, TransformFourProjected, stage);
        pass.Set(MagFilter, FilterLinear, stage);
        pass.Set(MinFilter, FilterLinear, stage);

        RenderStateBlock& closing = GetClosingStates();
        closing.Clear();
        closing.Set(ColorOperation, OperationDisable, stage);
        closing.Set(RenderStateId::TexCoordIndex, uint32_t(stage), stage);
        closing.Set(RenderStateId::TextureTransform, TransformOff, stage);
        closing.Set(RenderState::FromTexture(stage, nullptr));
    }
    texture = newTexture;
    GetPass(0).Set(RenderState::FromTexture(stage, texture));
}

void ProjectTechnique::SetProjector(const Matrix4& projector)
{
    // Maps clip space to texture space with v pointing down: x from -1 to 1 becomes u from 0 to 1,
    // and y = 1 becomes v = 0.
    Matrix4 clipToTexture = Matrix4::Scaling(0.5f, -0.5f, 1.0f);
    clipToTexture.SetTranslation(0.5f, 0.5f, 0.0f);
    const Matrix4& view = GraphicsManager::Instance()->GetMatrix(MatrixStack::View);
    // Coordinates arrive in camera space, so the inverse view takes them back to world space
    // first. The view is read now, so a moved camera needs another call.
    textureMatrix = view.Inverse() * projector * clipToTexture;
}
