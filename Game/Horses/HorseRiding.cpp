// A ridden horse: its gaits, steering and hooves.
#include "Game/Horses/Horse.h"

#include "Library/Graphics/Sinew/SinewModel.h"

void Horse::InitRiding(Cast* /*cast*/)
{
    model->SetRootMotion(true);
    state = Ridden;
}

void Horse::StopRiding()
{
    state = Normal;
}

void Horse::SetTackModel(Anim::SinewModel* tack)
{
    tackModel = tack;
}

void Horse::SetRiderModel(Anim::SinewModel* rider)
{
    riderModel = rider;
}

int Horse::GetRidingAnimationState() const
{
    return Stopped;
}

float Horse::GetGaitSpeed() const
{
    return 0.0f;
}

void Horse::ContinueRidingAnimation() { }

void Horse::StartRidingAnimation() { }

void Horse::SlowRidingAnimation() { }

void Horse::ResetRidingAnimations() { }

bool Horse::IsGalloping() const
{
    return false;
}

void Horse::StartJump(int /*kind*/) { }

void Horse::Disobey(bool /*left*/) { }

bool Horse::QuickStart()
{
    return false;
}

bool Horse::QuickStop()
{
    return false;
}

void Horse::SteerRidden(float /*dt*/) { }

void Horse::UpdateHoofEffects() { }

void Horse::RenderMovementEffects() { }
