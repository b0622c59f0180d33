/*
 * Implements what menu widgets share: reading the common attributes, running commands through the
 * owning menu, and the fade. A fade is set up by choosing a waiting state and then calling
 * StartFade; UpdateFade counts the delay down and moves the progress between 0 and 1, from which
 * GetFadeOffset works out the sideways shift.
 */
#include "Library/Menu/MenuItem.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"

namespace {

struct FadeModeName
{
    const char* text;
    int mode;
};

constexpr FadeModeName FadeModeNames[] = {
    { "none", MenuItem::FadeNone },
    { "scroll right", MenuItem::FadeScrollRight },
    { "scroll left", MenuItem::FadeScrollLeft },
    { "alpha", MenuItem::FadeAlpha },
};

bool IsExactly(const XmlNode* element, const char* attribute, const char* text)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    return found != nullptr && found->value == text;
}

} // namespace

void MenuItem::Update(float dt)
{
    RunCommand(onUpdate);
}

void MenuItem::RunCommand(const String& command)
{
    if (command.Length() != 0 && menu != nullptr)
        menu->ExecuteCommand(this, command.CStr(), nullptr);
}

void MenuItem::ReadAttributes(const XmlNode* element)
{
    // Cleared first, because ReadVector leaves its target alone when the attribute is missing.
    targetLOffset = Vector2(0.0f, 0.0f);
    targetROffset = Vector2(0.0f, 0.0f);
    if (const XmlAttribute* found = element->FindAttribute("name"))
        name = found->value;
    // Only the exact text "false" has an effect; any other value, "true" included, leaves the flag
    // as it was.
    if (IsExactly(element, "enabled", "false"))
        enabled = false;
    if (IsExactly(element, "visible", "false"))
        visible = false;
    if (const XmlAttribute* found = element->FindAttribute("fademode")) {
        for (const FadeModeName& entry : FadeModeNames) {
            if (found->value == entry.text)
                fadeMode = entry.mode;
        }
    }
    MenuAttributes::ReadVector(element, "targetLOffset", targetLOffset);
    MenuAttributes::ReadVector(element, "targetROffset", targetROffset);
    if (IsExactly(element, "scrollable", "true"))
        scrollable = true;
    onUpdate = element->GetAttribute("OnUpdate", "");
}

void MenuItem::StartFade(float delay)
{
    fadeDelay = delay;
    // The state must be set before this call: a fade-out starts from fully in, anything else from
    // fully out.
    fadeProgress = fadeState == WaitingToFadeOut ? 1.0f : 0.0f;
}

void MenuItem::UpdateFade(float dt)
{
    const float speed = menu != nullptr ? menu->GetFadeSpeed() : 1.0f;
    switch (fadeState) {
    case WaitingToFadeIn:
    case WaitingToFadeOut:
        fadeDelay -= dt;
        // Relies on the enum order, where each waiting state is followed by its fading state. Time
        // left over from the delay is not carried into the fade.
        if (fadeDelay <= 0.0f)
            SetFadeState(fadeState + 1);
        break;
    case FadingIn:
        fadeProgress += dt * speed;
        if (fadeMode == FadeNone || fadeProgress > 1.0f) {
            fadeProgress = 1.0f;
            SetFadeState(FadedIn);
        }
        break;
    case FadingOut:
        fadeProgress -= dt * speed;
        if (fadeMode == FadeNone || fadeProgress < 0.0f) {
            fadeProgress = 0.0f;
            SetFadeState(FadedOut);
        }
        break;
    default:
        break;
    }
}

float MenuItem::GetFadeOffset() const
{
    // Without this, an idle scrolling item, whose progress starts at 0, would sit 1000 units off
    // its place.
    if (fadeState == Idle)
        return 0.0f;
    // Squaring makes the item slow down near its place: scrolling right, progress 0 gives -1000,
    // 0.5 gives -250 and 1 gives 0.
    const float p = 1.0f - fadeProgress;
    if (fadeMode == FadeScrollRight)
        return -ScrollDistance * p * p;
    if (fadeMode == FadeScrollLeft)
        return ScrollDistance * p * p;
    return 0.0f;
}
