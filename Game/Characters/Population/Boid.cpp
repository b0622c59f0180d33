/*
 * Deletes the bird's model along with the bird and treats its first tracker as the wing beat;
 * without trackers, starting does nothing and the bird never counts as flapping.
 */
#include "Game/Characters/Population/Boid.h"

#include "Library/Graphics/Sinew/AnimationTracker.h"

Boid::Boid(Anim::SinewModel* owned)
    : GameElementProxy<Anim::SinewModel>(owned)
{
}

Boid::~Boid()
{
    delete model;
}

void Boid::StartFlap()
{
    if (model->GetTrackerCount() > 0)
        model->GetTracker(0)->Start(0.0f);
}

bool Boid::IsFlapping() const
{
    if (model->GetTrackerCount() == 0)
        return false;
    const Anim::AnimationTracker* flap = model->GetTracker(0);
    return flap->IsActive() && !flap->IsFinished();
}
