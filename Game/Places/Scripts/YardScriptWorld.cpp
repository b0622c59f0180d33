// The yard's world: game models, animated objects and the avatar.
#include "Game/Places/Scripts/YardScriptWorld.h"

#include "Game/Characters/GameModel.h"
#include "Game/Data/CourtyardParameters.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Stall.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewModel.h"

namespace {

// Folds a null model and a failed lookup into one null result, so callers need a single check.
Anim::AnimationTracker* FindTracker(GameModel* model, const char* animation)
{
    return model != nullptr ? model->GetModel()->FindTracker(animation) : nullptr;
}

Anim::AnimationTracker* FindTracker(Anim::SinewModel* object, const char* animation)
{
    return object != nullptr ? object->FindTracker(animation) : nullptr;
}

// A tracker whose own eases give way to the ones a script sets.
void ClearEases(Anim::AnimationTracker* tracker)
{
    tracker->DisableEaseIn();
    tracker->DisableEaseOut();
}

// Weight curves as start value, start tangent, end tangent, end value.
void FadeOut(Anim::AnimationTracker* tracker, float start, float end)
{
    tracker->EaseOut(start, end, 1.0f, 1.0f, 0.0f, 0.0f);
}

void FadeIn(Anim::AnimationTracker* tracker, float start, float end)
{
    tracker->EaseIn(start, end, 0.0f, 0.0f, 1.0f, 1.0f);
}

} // namespace

YardScriptWorld* YardScriptWorld::Instance()
{
    // Built on the first call and kept until the program ends; callers borrow the pointer and must
    // not delete it.
    static YardScriptWorld world;
    return &world;
}

Avatar* YardScriptWorld::AsAvatar(GameModel* model)
{
    // The cast yields null both for a null model and for a model of another kind, so the avatar
    // steps below need one test for both.
    return dynamic_cast<Avatar*>(model);
}

void YardScriptWorld::MoveTo(GameModel* model, const Vector3& target, float speed)
{
    if (model != nullptr)
        model->MoveTo(target, speed);
}

bool YardScriptWorld::IsMoving(GameModel* model)
{
    // A null model counts as standing still, so a script waiting for it to arrive goes on instead
    // of hanging.
    return model != nullptr && model->IsMoving();
}

void YardScriptWorld::SetRotationY(GameModel* model, float angle)
{
    if (model != nullptr)
        model->SetRotationY(angle);
}

void YardScriptWorld::SetOrientation(GameModel* model, const Matrix3& orientation)
{
    if (model != nullptr)
        model->SetOrientation(orientation);
}

void YardScriptWorld::SetModelPosition(GameModel* model, const Vector3& position)
{
    if (model == nullptr)
        return;
    // Works on a copy of the transform and replaces just the translation, which keeps the model's
    // rotation and scale.
    Matrix4 placed = *model->GetTransform();
    placed.SetTranslation(position.x, position.y, position.z);
    model->SetTransform(placed);
}

void YardScriptWorld::PlayAnimation(GameModel* model, const char* animation, bool loop, float speed)
{
    if (model != nullptr)
        model->PlayAnimation(animation, loop, speed);
}

void YardScriptWorld::PlayAnimationTimes(GameModel* model, const char* animation, int loopCount)
{
    if (model != nullptr)
        model->PlayAnimationCount(animation, loopCount, 1.0f);
}

void YardScriptWorld::StopAnimation(GameModel* model, const char* animation)
{
    if (model != nullptr)
        model->StopAnimation(animation);
}

void YardScriptWorld::StopAllAnimations(GameModel* model)
{
    if (model != nullptr)
        model->StopAllAnimations();
}

bool YardScriptWorld::IsAnimationFinished(GameModel* model, const char* animation)
{
    // Here a null model answers true, the opposite of IsMoving, because both answers have to
    // release a waiting script.
    return model == nullptr || model->IsAnimationFinished(animation);
}

// Chooses by the layers of the two animations. On the same layer they are blended into each other;
// if they differ and the new one has target index 1, it is laid over the old one; otherwise
// nothing changes. Both trackers must exist, or the old animation simply plays on.
void YardScriptWorld::CrossFade(
    GameModel* model, const char* from, const char* to, float blendTime, bool loop, float speed)
{
    Anim::AnimationTracker* leaving = FindTracker(model, from);
    Anim::AnimationTracker* coming = FindTracker(model, to);
    if (leaving == nullptr || coming == nullptr)
        return;
    // The two fades share one window, so one weight falls as the other rises: with a blendTime of
    // 0.3 the old animation goes from 1 to 0 between 0 and 0.3 while the new one goes from 0 to 1.
    if (leaving->GetTargetIndex() == coming->GetTargetIndex()) {
        ClearEases(leaving);
        FadeOut(leaving, 0.0f, blendTime);
        model->PlayAnimation(to, loop, speed);
        // The eases are replaced after PlayAnimation has started the tracker, so the script's fade
        // is the one set last.
        ClearEases(coming);
        FadeIn(coming, 0.0f, blendTime);
    } else if (coming->GetTargetIndex() == 1) {
        // On the first layer the new animation plays over the old one once,
        // at full weight, and the old one keeps running beneath it.
        ClearEases(coming);
        // A single pass, whatever loop says; speed and blendTime play no part in this branch
        // either.
        coming->SetLoopCount(1);
        coming->SetWeight(1.0f);
        coming->Start(0.0f);
    }
}

void YardScriptWorld::PlayInterlude(
    GameModel* model, const char* base, const char* interlude, float blendTime, bool loop, float speed)
{
    Anim::AnimationTracker* under = FindTracker(model, base);
    Anim::AnimationTracker* played = FindTracker(model, interlude);
    if (under == nullptr || played == nullptr)
        return;
    // The base gives way to the interlude for exactly its length and comes
    // back as it ends.
    const float length = played->GetDuration();
    // The base loses its own eases first, so that they do not compete with the out-and-back curve
    // set next.
    ClearEases(under);
    model->EaseOutAndBack(under, 0.0f, blendTime, length - blendTime, length);
    model->PlayAnimation(interlude, loop, speed);
    ClearEases(played);
    FadeIn(played, 0.0f, blendTime);
    FadeOut(played, length - blendTime, length);
}

void YardScriptWorld::PlayObjectAnimation(Anim::SinewModel* object, const char* animation, bool loop, float speed)
{
    Anim::AnimationTracker* tracker = FindTracker(object, animation);
    if (tracker == nullptr)
        return;
    tracker->SetSpeed(speed);
    // A loop count of 0 means repeat without end, 1 means a single pass after which
    // IsObjectAnimationFinished can turn true.
    tracker->SetLoopCount(loop ? 0 : 1);
    tracker->Start(0.0f);
}

bool YardScriptWorld::IsObjectAnimationFinished(Anim::SinewModel* object, const char* animation)
{
    const Anim::AnimationTracker* tracker = FindTracker(object, animation);
    // An object without this animation counts as finished, so a script does not wait for something
    // that can never play.
    return tracker == nullptr || tracker->IsFinished();
}

void YardScriptWorld::StopObjectAnimation(Anim::SinewModel* object, const char* animation)
{
    Anim::AnimationTracker* tracker = FindTracker(object, animation);
    if (tracker != nullptr)
        tracker->Deactivate();
}

void YardScriptWorld::FillTrough(Stall* stall, int food)
{
    if (stall != nullptr)
        stall->FillTrough(food);
}

float YardScriptWorld::GetAvatarAnimationSpeed()
{
    return CourtyardParameters::GetAvatarAnimSpeed();
}

void YardScriptWorld::LockAvatar(GameModel* avatar, bool locked)
{
    if (Avatar* found = AsAvatar(avatar))
        found->SetLocked(locked);
}

void YardScriptWorld::ResumeAvatarWalking(GameModel* avatar)
{
    if (Avatar* found = AsAvatar(avatar))
        found->ResumeWalking();
}

void YardScriptWorld::UpdateCarriedItemAnimations(GameModel* avatar)
{
    if (Avatar* found = AsAvatar(avatar))
        found->UpdateCarriedItemAnimations();
}

void YardScriptWorld::RestartCarriedItemLoops(GameModel* avatar, float speed)
{
    if (Avatar* found = AsAvatar(avatar))
        found->PlayCarriedItemLoops(speed);
}

void YardScriptWorld::EndBucketTip(GameModel* avatar)
{
    if (Avatar* found = AsAvatar(avatar))
        found->EndBucketTip();
}

void YardScriptWorld::TakeHorse(GameModel* avatar, int horseIndex)
{
    if (Avatar* found = AsAvatar(avatar))
        found->TakeHorse(horseIndex);
}

void YardScriptWorld::ReleaseHorse(GameModel* avatar)
{
    if (Avatar* found = AsAvatar(avatar))
        found->ReleaseHorse();
}

// Two steps in one: the horse is saddled first and the avatar lets go of the saddle afterwards.
// Both are skipped together when the model is no Avatar, so the pair never runs half.
void YardScriptWorld::SaddleHorse(GameModel* avatar, int horseIndex)
{
    Avatar* found = AsAvatar(avatar);
    if (found == nullptr)
        return;
    found->SaddleHorse(horseIndex);
    found->DropSaddle();
}

// The counterpart of SaddleHorse, but it ends by releasing the horse, so a script using this step
// needs no ReleaseHorse of its own.
void YardScriptWorld::UnsaddleHorse(GameModel* avatar)
{
    Avatar* found = AsAvatar(avatar);
    if (found == nullptr)
        return;
    found->UnsaddleHorse();
    found->ReleaseHorse();
}

void YardScriptWorld::FinishMount(GameModel* avatar)
{
    if (Avatar* found = AsAvatar(avatar))
        found->StartRiding();
}
