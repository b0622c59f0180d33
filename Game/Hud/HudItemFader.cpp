#include "Game/Hud/HudItemFader.h"

void HudItemFader::FadeIn()
{
    if (state != Idle)
        return;
    visible = true;
    state = FadingIn;
}

void HudItemFader::FadeOut()
{
    if (state != Idle)
        return;
    level = fadeTime;
    state = FadingOut;
}

void HudItemFader::Show()
{
    visible = true;
    level = fadeTime;
}

void HudItemFader::Hide()
{
    visible = false;
    level = 0.0f;
}

float HudItemFader::Advance(float dt)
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
            visible = false;
            state = Idle;
        }
    }
    return GetAlpha();
}
