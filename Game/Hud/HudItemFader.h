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

class HudItemFader
{
public:
    // The numbers the items' settings and callers know.
    enum State : int
    {
        FadingIn = 0,
        FadingOut = 1,
        Idle = 2,
    };

    explicit HudItemFader(float fadeTime)
        : fadeTime(fadeTime)
    {
    }

    void FadeIn();
    void FadeOut();
    void Show();
    void Hide();
    float Advance(float dt);

    bool IsVisible() const { return visible; }
    bool IsIdle() const { return state == Idle; }
    State GetState() const { return state; }
    float GetLevel() const { return level; }
    float GetAlpha() const { return level / fadeTime; }
    float& FadeTime() { return fadeTime; }

private:
    bool visible = true;
    State state = Idle;
    float level = 1.0f; // seconds, 0 .. fadeTime
    float fadeTime; // seconds
};
