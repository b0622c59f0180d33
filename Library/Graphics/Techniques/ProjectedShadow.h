// A ground shadow without depth maps: the casters are drawn in one flat
// colour, seen from a light point, into a small square of the back buffer,
// which is copied into the shadow texture and cleared again; the terrain
// then projects that texture onto itself with the same view and projection,
// darkening the ground where the casters stand.
//
// Contract:
// - Per frame, before the scene: Aim (or the two matrix setters), Begin,
//   draw the casters, End; during the terrain pass: BeginReceive, draw the
//   ground, EndReceive.
// - After End the shadow texture holds the casters in the caster colour on
//   white, and the back buffer's square is white again with depth 1.
// - Aim without a caster keeps the last view.
// - The casters are not owned.
#pragma once

#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Device/RenderTarget.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/ProjectTechnique.h"

#include <vector>

class ImageSprite;
class Model;
class Vector3;

class ProjectedShadow : public RenderTarget
{
public:
    // The stage the shadow is set up on until BeginReceive names one: the
    // blended terrain's (the lit terrain receives it on stage 1).
    static constexpr int ReceiverStage = 3;

    ProjectedShadow(int width, int height, float nearClip);
    ~ProjectedShadow() override;

    void AddCaster(Model* model);
    // Removes the first occurrence; nothing when the model is not a caster.
    void RemoveCaster(Model* model);
    int GetCasterCount() const { return int(casters.size()); }

    // Looks from eye at the first caster's position plus offset.
    void Aim(const Vector3& eye, const Vector3& offset);
    void SetViewMatrix(const Matrix4& matrix) { view = matrix; }
    void SetProjectionMatrix(const Matrix4& matrix) { projection = matrix; }
    const Matrix4& GetViewMatrix() const { return view; }
    const Matrix4& GetProjectionMatrix() const { return projection; }
    ColorTechnique& GetCasterTechnique() { return casterTechnique; }
    ImageSprite* GetSprite() const { return sprite; }

    void Begin();
    void End();
    void BeginReceive(int stage);
    void EndReceive();

private:
    IntRect GetRect() const { return IntRect(GetX(), GetY(), width, height); }

    int width;
    int height;
    ImageSprite* sprite = nullptr;
    Matrix4 projection;
    Matrix4 view;
    ColorTechnique casterTechnique;
    ProjectTechnique receiverTechnique;
    std::vector<Model*> casters;
};
