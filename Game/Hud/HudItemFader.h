// HudItemFader: the fade of the items that keep a visible flag beside their
// opacity level (the clock-and-weekday panel, the animal properties panel,
// the quick menu).
//
// FadeIn and FadeOut act only while no fade runs: FadeIn sets the visible
// flag and fades in from the current level; FadeOut starts from the full
// level. A fade in ends at the fade time, a fade out at 0, which also clears
// the visible flag. Show and Hide set flag and level at once and leave a
// running fade to go on from there. Advance runs one step and answers the
// alpha, level / fade time.
#pragma once

#include "Game/Hud/HudLevelFade.h"

class HudItemFader
{
public:
    using State = HudLevelFade::State;

    // Visible at a level of 1 second, whatever the fade time.
    explicit HudItemFader(float fadeTime);

    void FadeIn();
    void FadeOut();
    void Show();
    void Hide();
    float Advance(float dt);
    // The level at the fade time; the flag and a running fade stay.
    void SetFull() { fade.SetFull(); }

    bool IsVisible() const { return visible; }
    bool IsIdle() const { return fade.IsIdle(); }
    State GetState() const { return fade.GetState(); }
    float GetLevel() const { return fade.GetLevel(); }
    float GetAlpha() const { return fade.GetAlpha(); }
    float& FadeTime() { return fade.FadeTime(); }

private:
    bool visible = true;
    HudLevelFade fade;
};
