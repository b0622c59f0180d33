// The scrolled-menu logic with the mouse wheel and eased arrow keys: on top
// of SliderMenuLogic's measuring and moving, the wheel steps the bar (over
// the clip area, or anywhere when the area scrolls everywhere), and a held
// arrow key speeds the scrolling up along half a sine wave to 13.6 units a
// frame within half a second; released, the scrolling slows to a stop, and
// either end of the bar stops it at once. The bar itself is left out of menu
// navigation. It answers every message (the bar's own step messages by
// ignoring them), so menus list it after the logics that must see theirs.
// Main thread only.
#pragma once

#include "Game/Screens/SliderMenuLogic.h"
#include "Library/Core/Math/SineEase.h"

class EasingSliderMenuLogic : public SliderMenuLogic
{
public:
    static constexpr float ScrollAmplitude = 13.6f;
    static constexpr float ScrollDuration = 0.5f;

    EasingSliderMenuLogic();

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;

    const SineEase& GetEase() const { return ease; }

private:
    // The wheel's direction this frame, overridden by a held arrow key; sets
    // wheelStep when the wheel turned.
    static int ReadDirection(bool& wheelStep);
    void Ease(MenuSlider& bar, float dt, int direction);

    SineEase ease;
};
