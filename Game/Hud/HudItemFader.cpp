/*
 * Pairs a HudLevelFade with a visible flag, so that an item already counts as visible at level 0
 * when a fade in begins.
 */
#include "Game/Hud/HudItemFader.h"

HudItemFader::HudItemFader(float fadeTime)
    : fade(fadeTime)
{
    fade.SetLevel(1.0f);
}

void HudItemFader::FadeIn()
{
    if (!fade.IsIdle())
        return;
    visible = true;
    fade.Start(HudLevelFade::FadingIn);
}

void HudItemFader::FadeOut()
{
    if (!fade.IsIdle())
        return;
    fade.SetFull();
    fade.Start(HudLevelFade::FadingOut);
}

void HudItemFader::Show()
{
    visible = true;
    fade.SetFull();
}

void HudItemFader::Hide()
{
    visible = false;
    fade.SetLevel(0.0f);
}

float HudItemFader::Advance(float dt)
{
    // Read before the step, because a finished fade leaves only Idle behind, and a finished fade
    // in must not clear the flag.
    const bool fadingOut = fade.GetState() == HudLevelFade::FadingOut;
    fade.Advance(dt);
    if (fadingOut && fade.IsIdle())
        visible = false;
    return fade.GetAlpha();
}
