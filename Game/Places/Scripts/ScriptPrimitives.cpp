// The primitives that act on the yard: each acts only at its own step and
// leaves the doing to the world.
#include "Game/Places/Scripts/Script.h"

#include "Game/Places/Scripts/ScriptWorld.h"

// Yields the pointer as the creator set it, null included. Nothing is checked here because the
// world's contract makes each operation accept a missing object.
GameModel* Script::Model(const char* name)
{
    return parameters.models[name];
}

GameModel* Script::Avatar()
{
    return Model("avatar");
}

Horse* Script::HorseObject()
{
    return parameters.GetObject<Horse>("horse");
}

// A plain query and not a step: it answers on every pass through Body, whichever step is current.
float Script::AvatarSpeed() const
{
    return world->GetAvatarAnimationSpeed();
}

void Script::MoveTo(const char* name, const Vector3& target, float speed)
{
    // The lambda captures the arguments by reference, as do the others below, so Act must run it
    // before returning and never keep it for later.
    Act([&] { world->MoveTo(Model(name), target, speed); });
}

void Script::WaitUntilStopped(const char* name)
{
    // The world is asked only while this step is current. While the model still moves the step
    // stays open, and Body comes back to it on a later pass; a missing model counts as stopped.
    if (IsCurrentStep())
        CompleteWhen(!world->IsMoving(Model(name)));
}

void Script::SetRotationY(const char* name, float angle)
{
    Act([&] { world->SetRotationY(Model(name), angle); });
}

void Script::SetOrientation(const char* name, const Matrix3& orientation)
{
    Act([&] { world->SetOrientation(Model(name), orientation); });
}

void Script::SetModelPosition(const char* name, const Vector3& position)
{
    Act([&] { world->SetModelPosition(Model(name), position); });
}

void Script::PlayAnimation(const char* name, const char* animation, bool loop, float speed)
{
    // No Act here: PlayModelAnimation already wraps the call in one, and a second would nest one
    // step inside another.
    PlayModelAnimation(Model(name), animation, loop, speed);
}

void Script::PlayAnimationTimes(const char* name, const char* animation, int loopCount)
{
    Act([&] { world->PlayAnimationTimes(Model(name), animation, loopCount); });
}

void Script::StopAnimation(const char* name, const char* animation)
{
    StopModelAnimation(Model(name), animation);
}

void Script::StopAllAnimations(const char* name)
{
    Act([&] { world->StopAllAnimations(Model(name)); });
}

void Script::WaitAnimationDone(const char* name, const char* animation)
{
    Act([&] {
        GameModel* model = Model(name);
        if (!world->IsAnimationFinished(model, animation))
            return;
        world->StopAnimation(model, animation);
    });
}

void Script::CrossFade(const char* name, const char* from, const char* to, float blendTime, bool loop, float speed)
{
    Act([&] { world->CrossFade(Model(name), from, to, blendTime, loop, speed); });
}

void Script::PlayInterlude(
    const char* name, const char* base, const char* interlude, float blendTime, bool loop, float speed)
{
    Act([&] { world->PlayInterlude(Model(name), base, interlude, blendTime, loop, speed); });
}

void Script::PlayModelAnimation(GameModel* model, const char* animation, bool loop, float speed)
{
    Act([&] { world->PlayAnimation(model, animation, loop, speed); });
}

void Script::StopModelAnimation(GameModel* model, const char* animation)
{
    Act([&] { world->StopAnimation(model, animation); });
}

void Script::PlayObjectAnimation(const char* name, const char* animation, bool loop, float speed)
{
    // The object is looked up by type as well as name, and inside the lambda, so the lookup
    // happens only when the step acts.
    Act([&] { world->PlayObjectAnimation(parameters.GetObject<Anim::SinewModel>(name), animation, loop, speed); });
}

void Script::WaitObjectAnimationDone(const char* name, const char* animation)
{
    Act([&] {
        Anim::SinewModel* object = parameters.GetObject<Anim::SinewModel>(name);
        if (!world->IsObjectAnimationFinished(object, animation))
            return;
        world->StopObjectAnimation(object, animation);
    });
}

void Script::FillTrough(Stall* stall, int food)
{
    Act([&] { world->FillTrough(stall, food); });
}

void Script::LockAvatar(bool locked)
{
    Act([&] { world->LockAvatar(Avatar(), locked); });
}

void Script::ResumeAvatarWalking()
{
    Act([&] { world->ResumeAvatarWalking(Avatar()); });
}

void Script::UpdateCarriedItemAnimations()
{
    Act([&] { world->UpdateCarriedItemAnimations(Avatar()); });
}

void Script::RestartCarriedItemLoops(float speed)
{
    Act([&] { world->RestartCarriedItemLoops(Avatar(), speed); });
}

void Script::EndBucketTip()
{
    Act([&] { world->EndBucketTip(Avatar()); });
}

void Script::TakeHorse(int horseIndex)
{
    Act([&] { world->TakeHorse(Avatar(), horseIndex); });
}

void Script::ReleaseHorse()
{
    Act([&] { world->ReleaseHorse(Avatar()); });
}

void Script::SaddleHorse(int horseIndex)
{
    // Saddle and sound share one step. The sound goes straight to the world, since
    // Script::PlaySound would bring a step of its own into the middle of this one.
    Act([&] {
        world->SaddleHorse(Avatar(), horseIndex);
        world->PlaySound("saddleThump");
    });
}

void Script::UnsaddleHorse()
{
    Act([&] {
        world->UnsaddleHorse(Avatar());
        world->PlaySound("saddleThump");
    });
}

void Script::FinishMount()
{
    Act([&] { world->FinishMount(Avatar()); });
}

void Script::ResetHorsePose()
{
    Act([&] { world->ResetHorsePose(HorseObject()); });
}

void Script::CancelHorsePath()
{
    Act([&] { world->CancelHorsePath(HorseObject()); });
}

void Script::SetHorsePosition(const Vector3& position)
{
    Act([&] { world->SetHorsePosition(HorseObject(), position); });
}

void Script::LeadHorseAlongWayPoints(bool initRiding)
{
    Act([&] {
        // The route is these three points in this order, which gives two straight segments:
        // wayPoint1 to wayPoint2, then wayPoint2 to wayPoint3. It is built when the step acts,
        // from the parameters as they are then.
        const std::vector<Vector3> wayPoints { parameters.positions["wayPoint1"], parameters.positions["wayPoint2"],
            parameters.positions["wayPoint3"] };
        world->LeadHorseAlong(HorseObject(), wayPoints, initRiding);
    });
}

void Script::LeadHorseTo(const Vector3& target)
{
    Act([&] { world->LeadHorseTo(HorseObject(), target); });
}

void Script::AdvanceHorseGait()
{
    Act([&] { world->AdvanceHorseGait(HorseObject()); });
}

void Script::WaitHorsePathDone()
{
    if (IsCurrentStep())
        CompleteWhen(!world->IsFollowingPath(HorseObject()));
}

void Script::FollowPath(bool randomPause)
{
    // The route is a Path object from the parameters, not the three way points, and it may be
    // walked in several stretches with a wait for the pause between them.
    Act([&] { world->FollowPath(HorseObject(), parameters.GetObject<Path>("path"), randomPause); });
}

void Script::WaitHorsePathDoneOrPaused()
{
    if (!IsCurrentStep())
        return;
    Horse* horse = HorseObject();
    // Either answer ends the wait. A horse that is paused but still following its path passes
    // here, while WaitHorsePathDone would hold on until the path is over.
    CompleteWhen(!world->IsFollowingPath(horse) || world->IsPausedOnPath(horse));
}

void Script::TurnHorse(float heading)
{
    Act([&] { world->TurnHorse(HorseObject(), heading); });
}

void Script::WaitHorseTurned()
{
    if (IsCurrentStep())
        CompleteWhen(!world->IsTurning(HorseObject()));
}

void Script::PlaceHorseAtPosition()
{
    // The target is a name and not a coordinate: "targetHorse" says which position element the
    // horse fades over to. WaitHorsePlaced is the matching wait.
    Act([&] { world->PlaceHorseAt(HorseObject(), parameters.strings["targetHorse"].CStr()); });
}

void Script::WaitHorsePlaced()
{
    if (IsCurrentStep())
        CompleteWhen(!world->IsBeingPlaced(HorseObject()));
}

void Script::CloseStallGate()
{
    // The gate waits for the horse: it closes once the horse has stopped
    // following its way points, never on it.
    if (!IsCurrentStep() || world->IsFollowingPath(HorseObject()))
        return;
    // The early return above leaves the step open, so the horse is checked again on each later
    // pass. A missing horse follows no path and lets the gate close at once.
    world->CloseStallGate(parameters.GetObject<Stall>("stall"));
    world->PlaySound("gateStallClose");
    // Called by hand because the step may end only on the pass that closes the gate; left out, the
    // gate and its sound would be repeated on the next pass.
    CompleteStep();
}

void Script::CloseStableDoor()
{
    // Does not look at the horse, unlike CloseStallGate, so the caller has to wait for the path
    // first, as LeadThroughStableDoor does.
    Act([&] {
        world->CloseStableDoor(parameters.GetObject<Anim::AnimationTracker>("doorStable"));
        world->PlaySound("gateStallClose");
    });
}

void Script::PutHorseInPaddock(int horseIndex)
{
    // Only the horse's number goes to the world; neither the avatar nor the "horse" object is
    // passed along.
    Act([&] { world->PutHorseInPaddock(horseIndex); });
}

void Script::PlaySound(const char* event)
{
    Act([&] { world->PlaySound(event); });
}

void Script::PlaySoundAt(const char* event, const Vector3& position)
{
    Act([&] { world->PlaySoundAt(event, position); });
}

void Script::SetPaddockZoomFlag(bool on)
{
    Act([&] { world->SetPaddockZoomFlag(on); });
}

void Script::OpenYardGate()
{
    // Only sets the gate going. A script that must not walk on before it has finished needs
    // WaitForYardGate as its next step.
    Act([&] { world->OpenYardGate(); });
}

void Script::CloseYardGate()
{
    Act([&] { world->CloseYardGate(); });
}

void Script::WaitForYardGate()
{
    // Asks whether the gate has finished, not whether it is open, so the wait fits after opening
    // and closing alike.
    if (IsCurrentStep())
        CompleteWhen(world->IsYardGateFinished());
}
