// A horse's fades and its saddle.
#include "Game/Horses/Horse.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"

// Only starts the fade. OnFadeFinished later sets the state back to Normal, so FadingOut lasts
// exactly as long as the fade.
void Horse::FadeOut()
{
    state = FadingOut;
    SetFadeDirection(-1.0f);
    SetFadeSpeed(1.0f);
}

void Horse::FadeOutAndMoveTo(const Matrix4& transform)
{
    // Held back until OnFadeFinished, so the horse jumps to its new place only once the fade out
    // is over.
    pendingTransform = transform;
    state = FadingOutToMove;
    SetFadeDirection(-1.0f);
    SetFadeSpeed(1.0f);
}

// Moves the fade states on. FadingOutToMove needs two rounds: the first end places the horse and
// starts the fade in, the second finds FadingIn and settles on Normal.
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

// A horse without a slot has no record to dress it from: only the flag
// changes.
void Horse::DressFromRecord(int saddle, int slot)
{
    if (slot < 0)
        return;
    HorseData& data = GameData::Instance()->GetHorseData(slot);
    data.SetSaddle(saddle);
    ModelManager::Instance()->BuildHorseModel(model, &data);
}

void Horse::PutOnSaddle(int saddle, int slot)
{
    DressFromRecord(saddle, slot);
    PlayTackLoops();
    saddled = true;
}

void Horse::TakeOffSaddle(int slot)
{
    DressFromRecord(0, slot);
    saddled = false;
}
