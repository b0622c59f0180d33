/*
 * Draws casters flat into a square of the back buffer, copies it to the shadow texture and
 * projects that onto the ground. Nothing here draws the caster list: the caller draws between
 * Begin and End, and Aim takes its target from the list. BeginReceive uses the same view and
 * projection again, so changing either in between would shift the shadow off its casters.
 */
#include "Library/Graphics/Techniques/ProjectedShadow.h"

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Models/Model.h"
#include "Library/Graphics/Sprites/ImageSprite.h"

#include <algorithm>

namespace {

const Color White(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

ProjectedShadow::ProjectedShadow(int width, int height, float nearClip)
    : width(width)
    , height(height)
    , casterTechnique(Color(0.0f, 0.0f, 0.0f, 1.0f), false, false)
{
    // The sprite and the receiver below both take the texture made here, so this comes first.
    Create(width, height, PixelFormat::A8R8G8B8);
    sprite = new ImageSprite(GetTexture());
    // A 45 degree field of view with aspect 1, which suits a square target.
    projection.SetPerspectiveFov(Pi * 0.25f, 1.0f, nearClip, 100.0f, true);
    receiverTechnique.Init(ReceiverStage, GetTexture(), Matrix4::Identity);
}

ProjectedShadow::~ProjectedShadow()
{
    delete sprite;
}

void ProjectedShadow::AddCaster(Model* model)
{
    casters.push_back(model);
}

void ProjectedShadow::RemoveCaster(Model* model)
{
    const auto found = std::find(casters.begin(), casters.end(), model);
    if (found != casters.end())
        casters.erase(found);
}

void ProjectedShadow::Aim(const Vector3& eye, const Vector3& offset)
{
    // Nothing to aim at: the light point keeps looking where it did.
    if (casters.empty() || casters.front() == nullptr)
        return;
    view.SetLookAt(eye, casters.front()->GetTransform()->GetTranslation() + offset, Vector3(0.0f, 1.0f, 0.0f));
}

void ProjectedShadow::Begin()
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    const IntRect rect = GetRect();
    graphics->ClearRect(rect, White);
    graphics->SetViewport(rect);
    graphics->SetScissorRect(rect);
    // Begin and End must come in pairs: each push here is matched by a pop there.
    graphics->PushMatrix(MatrixStack::View);
    graphics->SetMatrix(view, MatrixStack::View);
    graphics->PushMatrix(MatrixStack::Projection);
    graphics->SetMatrix(projection, MatrixStack::Projection);
    casterTechnique.Apply(false);
}

void ProjectedShadow::End()
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    casterTechnique.End();
    graphics->SetViewportToCurrentTarget();
    graphics->CopyBackBuffer(this, GetRect(), IntRect(0, 0, width, height), true, true, White);
    graphics->PopMatrix(MatrixStack::View);
    graphics->PopMatrix(MatrixStack::Projection);
}

void ProjectedShadow::BeginReceive(int stage)
{
    receiverTechnique.Setup(stage, GetTexture(), false);
    // Apply runs the technique's Begin, which puts the matrix on the stage, so the projector has
    // to be set before it.
    receiverTechnique.SetProjector(view * projection);
    receiverTechnique.Apply(false);
}

void ProjectedShadow::EndReceive()
{
    receiverTechnique.End();
}
