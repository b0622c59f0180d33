// VisibilityTriggerElement: fades a level piece (a roof, a wall) out while
// the avatar stands in its triggers, so the player sees inside, and back in
// once the avatar has left them.
//
// Contract:
// - The fade time runs up over "Fading time" while fading out and back
//   down while fading in, so a fade that turns half way reverses smoothly
//   from where it was: leaving after 0.2 s of a fade out restores full
//   opacity 0.2 s later.
// - A "Fading time" of 0 or less fades at once, in either direction.
// - Between fades the element's opacity is left alone.
// - The piece is looked up by "Object name" at each enter and leave; a
//   name that finds nothing lets the fade run without effect.
// - SnapOnNextEnter makes the next enter hide the piece at once.
// - Main thread only.
#pragma once

#include "Game/World/TriggerElement.h"

class TerrainElement;

class VisibilityTriggerElement : public TriggerElement
{
public:
    enum FadeState
    {
        Idle = 0,
        FadingOut = 1,
        FadingIn = 2,
        HideOnNextEnter = 3,
    };

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "VisibilityTriggerElement"; }
    void Update(float dt) override;
    void OnTriggerEnter() override;
    void OnTriggerLeave() override;

    void SnapOnNextEnter() { fadeState = HideOnNextEnter; }
    // For levels made in code: the piece to fade and how long it takes.
    void SetFade(const String& object, float seconds)
    {
        objectName = object;
        fadingTime = seconds;
    }
    FadeState GetFadeState() const { return fadeState; }

private:
    // The target's opacity for the fade time reached.
    float Opacity() const;

    FadeState fadeState = Idle;
    float fadeTime = 0.0f;
    TerrainElement* target = nullptr;
    String objectName;
    float fadingTime = 0.5f;
};
