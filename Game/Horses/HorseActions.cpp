// The calls the scripts make of a horse: riding, turning on the spot,
// fading over to a place, the saddle.
#include "Game/Horses/Horse.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewModel.h"

namespace {

constexpr const char* TurnLoops[] = { "GenericHorse_TurnLeftLoop", "GenericHorse_TurnRightLoop" };

} // namespace

void Horse::InitRiding(Cast* /*cast*/)
{
    state = Ridden;
}

void Horse::StopTurnAnimations()
{
    for (const char* loop : TurnLoops) {
        if (Anim::AnimationTracker* tracker = model->FindTracker(loop))
            tracker->SetWeight(0.0f);
    }
}

void Horse::StartTurn(float targetAngle, float rate)
{
    const float difference = AngleDifference(heading, targetAngle);
    turning = true;
    turnRate = rate * difference;
    remainingTurn = difference < 0.0f ? -difference : difference;
    for (const char* loop : TurnLoops) {
        Anim::AnimationTracker* tracker = model->FindTracker(loop);
        if (tracker != nullptr && !tracker->IsActive()) {
            PlayTracker(tracker, true, 1.0f);
            tracker->SetWeight(0.0f);
        }
    }
}

void Horse::FadeOutAndMoveTo(const Matrix4& transform)
{
    pendingTransform = transform;
    state = FadingOutToMove;
    SetFadeDirection(-1.0f);
    SetFadeSpeed(1.0f);
}

void Horse::OnFadeFinished()
{
    GameModel::OnFadeFinished();
    if (state == FadingOut || state == FadingIn) {
        state = Normal;
    } else if (state == FadingOutToMove) {
        SetTransform(pendingTransform);
        state = FadingIn;
        SetFadeDirection(1.0f);
        SetFadeSpeed(1.0f);
    }
}

void Horse::PutOnSaddle(int saddle, int slot)
{
    if (slot >= 0)
        GameData::Instance()->GetHorseData(slot).SetSaddle(saddle);
    saddled = true;
}

void Horse::TakeOffSaddle(int slot)
{
    if (slot >= 0)
        GameData::Instance()->GetHorseData(slot).SetSaddle(0);
    saddled = false;
}
