/*
 * Wraps an animated model with a fade, bounding spheres and playback helpers. Update runs the
 * fade, advances the model, then lifts finished ease-outs and moves the world bounds, both of
 * which need the clock and position the model has just reached. The playback helpers all end in
 * StartTracker or StopTracker, which accept a null tracker, so a failed name lookup needs no check
 * by the caller.
 */
#include "Game/Characters/GameModel.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"

namespace {

// Loop count 0 plays endlessly.
void StartTracker(Anim::AnimationTracker* tracker, int loopCount, float speed)
{
    if (tracker == nullptr)
        return;
    tracker->SetWeight(1.0f);
    tracker->SetLoopCount(loopCount);
    tracker->SetSpeed(speed);
    tracker->Start(0.0f);
}

} // namespace

GameModel::GameModel(Anim::SinewModel* owned)
    : GameElementProxy<Anim::SinewModel>(owned)
{
    // Only the local sphere is computed here; the world sphere follows with Update or
    // RecomputeBounds.
    ComputeLocalBounds();
}

GameModel::~GameModel()
{
    // The footsteps must never reach for a model that is gone.
    CourtyardMovementEffects::Instance()->RemoveWalker(this);
    delete model;
}

void GameModel::Render()
{
    model->Render();
}

void GameModel::Update(float dt)
{
    // With fade 0.9, speed 2, direction 1 and dt 0.1 the sum is 1.1, which is cut to 1 and ends
    // the fade.
    fade += fadeSpeed * fadeDirection * dt;
    if (fade < 0.0f) {
        fade = 0.0f;
        OnFadeFinished();
    } else if (fade > 1.0f) {
        fade = 1.0f;
        OnFadeFinished();
    }
    model->Update(dt);
    LiftEndedEaseOuts();
    UpdateWorldBounds();
}

void GameModel::EaseOutAndBack(
    Anim::AnimationTracker* tracker, float outStart, float outEnd, float inStart, float inEnd)
{
    if (tracker == nullptr)
        return;
    tracker->EaseOut(outStart, outEnd, 1.0f, 1.0f, 0.0f, 0.0f);
    tracker->EaseIn(inStart, inEnd, 0.0f, 0.0f, 1.0f, 1.0f);
    // An older lift of the same tracker would switch off the new ease-out too early, so it is
    // dropped first. With the clock at 10 and inEnd 2, the new lift falls due at 12; the tracker
    // must stay valid until then.
    std::erase_if(easeOutLifts, [tracker](const EaseOutLift& lift) { return lift.tracker == tracker; });
    easeOutLifts.push_back({ tracker, model->GetClock() + inEnd });
}

void GameModel::LiftEndedEaseOuts()
{
    const float clock = model->GetClock();
    std::erase_if(easeOutLifts, [clock](const EaseOutLift& lift) {
        if (clock < lift.clock)
            return false;
        lift.tracker->DisableEaseOut();
        return true;
    });
}

void GameModel::UpdateWorldBounds()
{
    worldBounds = Sphere(localBounds.centre + model->GetTransform()->GetTranslation(), localBounds.radius);
}

void GameModel::MoveTo(const Vector3& target, float)
{
    moving = true;
    moveTarget = target;
    // The distance is measured once, here. IsMoving therefore keeps its answer until a derived
    // class changes the distance or the flag; a target at the current position counts as not
    // moving.
    remainingDistance = (target - model->GetTransform()->GetTranslation()).Length();
}

bool GameModel::IsMoving() const
{
    return moving && remainingDistance > 0.0f;
}

void GameModel::SetOrientation(const Matrix3& rotation)
{
    // Working on a copy keeps the translation, so the world bounds stay right without an update.
    Matrix4 transform = *model->GetTransform();
    transform.SetRotation(rotation);
    model->SetTransform(transform);
}

void GameModel::SetRotationY(float angle)
{
    SetOrientation(Matrix3::RotationY(angle));
}

void GameModel::OnFadeFinished()
{
    // Clearing the direction is what makes the call happen once: an override that leaves it set is
    // called again in the next update, as the fade steps past its limit again.
    fadeDirection = 0.0f;
}

Vector3* GameModel::GetPosition(Vector3* out) const
{
    *out = model->GetTransform()->GetTranslation();
    return out;
}

void GameModel::PlayAnimation(const char* name, bool loop, float speed)
{
    PlayTracker(model->FindTracker(name), loop, speed);
}

void GameModel::PlayAnimationCount(const char* name, int loopCount, float speed)
{
    StartTracker(model->FindTracker(name), loopCount, speed);
}

void GameModel::PlayTracker(Anim::AnimationTracker* tracker, bool loop, float speed)
{
    StartTracker(tracker, loop ? 0 : 1, speed);
}

void GameModel::StopAnimation(const char* name)
{
    StopTracker(model->FindTracker(name));
}

void GameModel::StopTracker(Anim::AnimationTracker* tracker)
{
    if (tracker == nullptr)
        return;
    tracker->SetWeight(0.0f);
    tracker->Deactivate();
}

void GameModel::StopAllAnimations()
{
    for (int i = 0; i < model->GetTrackerCount(); ++i)
        StopTracker(model->GetTracker(i));
}

bool GameModel::IsAnimationFinished(const char* name) const
{
    const Anim::AnimationTracker* tracker = model->FindTracker(name);
    // A missing animation counts as finished, so code waiting for its end does not wait forever.
    return tracker == nullptr || tracker->IsFinished();
}

void GameModel::UpdateBoneMatrices()
{
    if (model->IsVisible() && model->HasActiveTracker(0))
        model->UpdateSkinning();
}

void GameModel::UpdateMeshBounds()
{
    for (int i = 0; i < model->GetMeshCount(); ++i)
        if (Mesh* mesh = model->GetMesh(i))
            mesh->UpdateBounds();
}

void GameModel::ComputeLocalBounds()
{
    // The mesh spheres are brought up to date before they are merged.
    UpdateMeshBounds();
    localBounds.Clear();
    bool first = true;
    for (int i = 0; i < model->GetMeshCount(); ++i) {
        const Mesh* mesh = model->GetMesh(i);
        if (mesh == nullptr)
            continue;
        // The first sphere is copied, not merged, so the cleared sphere cannot affect the result.
        // A model without meshes keeps the cleared sphere.
        if (first)
            localBounds = mesh->GetSphere();
        else
            localBounds.Merge(mesh->GetSphere());
        first = false;
    }
}

void GameModel::RecomputeBounds()
{
    ComputeLocalBounds();
    UpdateWorldBounds();
}
