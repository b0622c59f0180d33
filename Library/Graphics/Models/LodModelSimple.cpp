/*
 * Picks a mesh by viewing distance and blends from the old choice to the new one over a short
 * time. SelectLevel turns a distance into a level index, and SetLevel or SwitchLevel resolves that
 * index to mesh pointers and sets the fade timer. Update runs the timer down, and Render derives
 * both blend factors from what is left of it. The meshes stay in the base model's list; a level
 * refers to one by index.
 */
#include "Library/Graphics/Models/LodModelSimple.h"

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Meshes/Mesh.h"

LodModelSimple::LodModelSimple() = default;

LodModelSimple::~LodModelSimple() = default;

// Levels are searched in the order they were added, so add them by rising distance. Adding one
// drops the current choice: the index moves past the last level, which stands for no mesh, until
// the next selection.
void LodModelSimple::AddLevel(float distance, int meshIndex)
{
    levels.push_back(Level { distance, distance * distance, meshIndex });
    currentLevel = int(levels.size());
    currentMesh = nullptr;
    previousMesh = nullptr;
}

void LodModelSimple::SetLevelDistance(int i, float distance)
{
    levels[size_t(i)].distance = distance;
    levels[size_t(i)].distanceSquared = distance * distance;
}

void LodModelSimple::SelectLevel(float distance, bool immediate)
{
    const float squared = distance * distance;
    // With levels at 10 and 50, distance 30 gives 900, above 100 but not above 2500, and picks
    // level 1. Distance 60 passes both and keeps the count, 2, for which MeshOfLevel returns null.
    int choice = int(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].distanceSquared >= squared) {
            choice = int(i);
            break;
        }
    }
    if (immediate)
        SetLevel(choice);
    else
        SwitchLevel(currentLevel, choice);
}

Mesh* LodModelSimple::MeshOfLevel(int i) const
{
    if (i < 0 || i >= int(levels.size()))
        return nullptr;
    const int index = levels[size_t(i)].meshIndex;
    return index >= 0 && index < GetMeshCount() ? GetMesh(index) : nullptr;
}

void LodModelSimple::SetLevel(int i)
{
    currentLevel = i;
    currentMesh = MeshOfLevel(i);
    previousMesh = nullptr;
    fadeTimeLeft = 0.0f;
}

// A change in mid-fade restarts the timer at full and takes the mesh of from as the outgoing one.
// An unchanged level returns early, so selecting it every frame leaves a running fade alone.
void LodModelSimple::SwitchLevel(int from, int to)
{
    if (from == to)
        return;
    currentLevel = to;
    currentMesh = MeshOfLevel(to);
    previousMesh = MeshOfLevel(from);
    fadeTimeLeft = fadeDuration;
}

void LodModelSimple::Update(float dt)
{
    if (fadeTimeLeft <= 0.0f)
        return;
    fadeTimeLeft -= dt;
    if (fadeTimeLeft < 0.0f) {
        fadeTimeLeft = 0.0f;
        previousMesh = nullptr;
    }
}

void LodModelSimple::DrawFaded(Mesh* mesh, float factor, bool depthWrite)
{
    fadeStates.Set(RenderStateId::DepthWrite, depthWrite ? RenderValue::On : RenderValue::Off);
    fadeStates.Set(RenderStateId::AlphaBlend, RenderValue::On);
    // The result is mesh x factor + background x (1 - factor), so factor 1 draws opaque through
    // the same path.
    fadeStates.Set(RenderStateId::SourceBlend, RenderValue::BlendBlendFactor);
    fadeStates.Set(RenderStateId::DestinationBlend, RenderValue::BlendInverseBlendFactor);
    fadeStates.SetColor(RenderStateId::BlendFactor, Color(factor, factor, factor, factor));
    GraphicsManager::Instance()->SetRenderStates(fadeStates);
    mesh->Render();
}

void LodModelSimple::ResetStates()
{
    fadeStates.Set(RenderStateId::AlphaBlend, RenderValue::Off);
    fadeStates.Set(RenderStateId::SourceBlend, RenderValue::BlendSourceAlpha);
    fadeStates.Set(RenderStateId::DestinationBlend, RenderValue::BlendInverseSourceAlpha);
    fadeStates.Set(RenderStateId::DepthWrite, RenderValue::On);
    GraphicsManager::Instance()->SetRenderStates(fadeStates);
}

void LodModelSimple::Render()
{
    if (currentMesh == nullptr && previousMesh == nullptr)
        return;
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MatrixStack::World);
    graphics->MultiplyMatrix(transform, MatrixStack::World);
    // t falls from 1 to 0. At t = 0.75 the old mesh has factor 1 and the new one 2 x 0.25 = 0.5;
    // at t = 0.25 the old one has 0.5 and the new one 1.
    const float t = fadeDuration > 0.0f ? fadeTimeLeft / fadeDuration : 0.0f;
    if (fadeEnabled && t > 0.0f) {
        if (previousMesh != nullptr) {
            // With no mesh on the other side, the one present fades over the whole duration
            // instead of half of it.
            if (currentMesh == nullptr)
                DrawFaded(previousMesh, t, true);
            else if (t < 0.5f)
                DrawFaded(previousMesh, 2.0f * t, false);
            else
                DrawFaded(previousMesh, 1.0f, true);
        }
        if (currentMesh != nullptr) {
            if (previousMesh == nullptr)
                DrawFaded(currentMesh, 1.0f - t, true);
            else if (t < 0.5f)
                DrawFaded(currentMesh, 1.0f, true);
            else
                DrawFaded(currentMesh, 2.0f * (1.0f - t), false);
        }
        // Without this, whatever is drawn next would inherit the fade's blending.
        ResetStates();
    } else if (currentMesh != nullptr) {
        ResetStates();
        currentMesh->Render();
    }
    graphics->PopMatrix(MatrixStack::World);
}
