/*
 * Runs an opacity level in seconds up or down by the frame time until it reaches the end of its
 * range.
 */
#include "Game/Hud/HudLevelFade.h"

void HudLevelFade::FadeIn()
{
    if (state == FadingIn || (state == Idle && level >= fadeTime))
        return;
    state = FadingIn;
}

void HudLevelFade::FadeOut()
{
    // Called during a fade in at level 0.4, this turns round there and takes 0.4 s down to 0.
    if (state == FadingOut || (state == Idle && level <= 0.0f))
        return;
    state = FadingOut;
}

void HudLevelFade::Advance(float dt)
{
    if (state == FadingIn) {
        level += dt;
        if (level >= fadeTime) {
            level = fadeTime;
            state = Idle;
        }
    } else if (state == FadingOut) {
        level -= dt;
        if (level <= 0.0f) {
            level = 0.0f;
            state = Idle;
        }
    }
}
