// HudLevelFade: the fade of the items that are visible exactly while their
// opacity level is above 0 (the money and the clock, the exit button, the
// tooltip), and the level that HudItemFader runs for the items with a
// visible flag.
//
// FadeIn starts unless a fade in runs or the item rests at the full level;
// FadeOut unless a fade out runs or the item rests at 0; Start starts
// either whatever runs. A fade in ends at the fade time, a fade out at 0.
// Setting the level (Show and Hide of the items) leaves a running fade to go
// on from the new level.
#pragma once

class HudLevelFade
{
public:
    // The numbers the items' settings and callers know.
    enum State : int
    {
        FadingIn = 0,
        FadingOut = 1,
        Idle = 2,
    };

    explicit HudLevelFade(float fadeTime)
        : level(fadeTime)
        , fadeTime(fadeTime)
    {
    }

    void FadeIn();
    void FadeOut();
    void Start(State fade) { state = fade; }
    // One step of a running fade.
    void Advance(float dt);
    void SetLevel(float seconds) { level = seconds; }
    void SetFull() { level = fadeTime; }

    State GetState() const { return state; }
    bool IsIdle() const { return state == Idle; }
    float GetLevel() const { return level; }
    float GetAlpha() const { return level / fadeTime; }
    float& FadeTime() { return fadeTime; }

private:
    State state = Idle;
    float level; // seconds, 0 .. fadeTime
    float fadeTime; // seconds
};
