// HudItem: the base of every item of the head-up display.
//
// An item is a named object (its object name is the name under which the
// HUD's settings file fills it) that the HUD updates, draws and offers mouse
// events in the 800 x 600 virtual screen. Show and Hide act at once; FadeIn
// and FadeOut start a fade that Update runs. Every item has an opacity level
// that runs in seconds between 0 and its fade time; its alpha is the level
// divided by the fade time. Items follow one of two fade conventions, kept by
// HudItemFader (a visible flag beside the level) and HudLevelFade (the level
// alone); a few items fade in their own way with the same meanings.
//
// A fade time of 0 or less read from the settings would divide by zero
// every frame: CheckFadeTime reports it in a message box and in the log and
// puts the item's default in its place.
//
// Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Rect.h"

#include <memory>

class ImageSprite;
class Texture;

class HudItem : public Object
{
public:
    // The atlas of the display's pictures (bars, panels, the item boxes).
    static constexpr const char* HudTexture = "<CP>\\Menu\\Screens\\<TP>\\hudElements.tga";
    // What the items that fade by a visible flag or on their own say of a
    // fade time of 0 or less.
    static constexpr const char* PositiveFadeTimeMessage = "Fade time has to be greater than 0!";

    ~HudItem() override = default;

    // Advances fades and animations by dt seconds.
    virtual void Update(float dt) = 0;
    // Draws the item in the 2D pass.
    virtual void Render() = 0;
    // Fully visible or invisible at once, no fade.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void FadeIn() = 0;
    virtual void FadeOut() = 0;
    // Whether anything of the item is shown.
    virtual bool IsVisible() const = 0;
    // Whether no fade is running.
    virtual bool IsIdle() const = 0;
    // A mouse event in the virtual screen (pressed: the button is held);
    // true when the item used it.
    virtual bool HandleMouse(float x, float y, bool pressed) { return false; }
    // Whether the point lies on the item. Items call it themselves; the HUD
    // never does.
    virtual bool IsMouseOver(int x, int y) const { return false; }

protected:
    // A fade time read from the settings must be above 0: otherwise the box
    // and the warning give the message, and the fade time becomes fallback.
    static void CheckFadeTime(float& seconds, float fallback, const char* message);
    // A picture of the texture's texels at their own size.
    static std::unique_ptr<ImageSprite> HudPicture(Texture* texture, const Rect& texels);
};
