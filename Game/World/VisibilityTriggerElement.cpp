/*
 * Fades a named terrain element by moving one clock, fadeTime, between 0 (fully visible) and the
 * fading time (gone). Enter and leave look up the target and choose the direction; Update moves
 * the clock and sets the opacity from it until an end is reached.
 */
#include "Game/World/VisibilityTriggerElement.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/World/TerrainElement.h"

#include <algorithm>

static GameElementFactory::Registrar<VisibilityTriggerElement> registerVisibilityTriggerElement(
    "VisibilityTriggerElement");

void VisibilityTriggerElement::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("VisibilityTriggerElement", name);
    TriggerElement::Serialize(serializer, name);
    serializer.SerializeString("Object name", objectName);
    serializer.SerializeFloat("Fading time", fadingTime);
    serializer.EndGroup();
}

void VisibilityTriggerElement::OnTriggerEnter()
{
    target = FindTerrainElement(objectName.CStr());
    if (fadeState != HideOnNextEnter) {
        fadeState = FadingOut;
        return;
    }
    fadeState = Idle;
    // The clock is put at its end, so that a later leave fades in from fully hidden.
    fadeTime = fadingTime;
    if (target != nullptr)
        target->SetAlpha(0.0f);
}

void VisibilityTriggerElement::OnTriggerLeave()
{
    target = FindTerrainElement(objectName.CStr());
    fadeState = FadingIn;
}

void VisibilityTriggerElement::Update(float dt)
{
    // Runs first because it may call OnTriggerEnter or OnTriggerLeave, whose fade then starts in
    // this same frame.
    TriggerElement::Update(dt);
    if (fadeState == FadingOut)
        fadeTime += dt;
    else if (fadeState == FadingIn)
        fadeTime -= dt;
    else
        return;
    if (target != nullptr)
        target->SetAlpha(Opacity());
    if (fadeTime >= fadingTime) {
        fadeTime = fadingTime;
        fadeState = Idle;
    } else if (fadeTime < 0.0f) {
        fadeTime = 0.0f;
        fadeState = Idle;
    }
}

float VisibilityTriggerElement::Opacity() const
{
    // No time to fade in: gone at once, or back at once.
    if (fadingTime <= 0.0f)
        return fadeState == FadingOut ? 0.0f : 1.0f;
    // At 0.2 s of a fade of 0.5 s this gives 1 - 0.4 = 0.6.
    return std::clamp(1.0f - fadeTime / fadingTime, 0.0f, 1.0f);
}
