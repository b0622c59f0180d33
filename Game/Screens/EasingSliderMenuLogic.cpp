/*
 * Turns wheel, arrow-key and drag input into movement of the current menu's scroll bar. InitSlider
 * prepares the bar and the ease; after that Update reads the input and picks one path per frame: a
 * wheel step, a drag, or Ease. The ease carries the scrolling speed from frame to frame, so the
 * wheel and drag paths reset it.
 */
#include "Game/Screens/EasingSliderMenuLogic.h"

#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuPointer.h"
#include "Library/Menu/Widgets/MenuClipArea.h"
#include "Library/Menu/Widgets/MenuSlider.h"

#include <algorithm>

namespace {

MenuLogicFactory::Registrar<EasingSliderMenuLogic> registerEasingSliderMenuLogic("EasingSliderMenuLogic");

// Above 4 this is finer than the spacing of floats, so Near then amounts to equality; the clamp in
// Ease lands exactly on the end values.
constexpr float RestEpsilon = 1.1920929e-7f;
// Scrolling up (towards the top, a rising value) drives the ease negative.
constexpr int ScrollUp = SineEase::Down;
constexpr int ScrollDown = SineEase::Up;

bool Near(float a, float b)
{
    return a >= b - RestEpsilon && a <= b + RestEpsilon;
}

bool Held(int action)
{
    return InputController::Instance()->GetValue(action, 0) != 0.0f;
}

// The rect is x, y, width, height with inclusive edges: 10, 20, 100, 50 holds x from 10 to 110.
bool Inside(const float* rect, const Vector2& p)
{
    return p.x >= rect[0] && p.x <= rect[0] + rect[2] && p.y >= rect[1] && p.y <= rect[1] + rect[3];
}

} // namespace

EasingSliderMenuLogic::EasingSliderMenuLogic()
{
    ease.Init(100.0f, 1.0f);
}

intptr_t EasingSliderMenuLogic::OnMessage(int id, void* param)
{
    MessageServer* server = MessageServer::Instance();
    if (id == server->GetMessageId("InitSlider")) {
        SliderMenuLogic::OnMessage(id, param);
        if (MenuSlider* bar = FindScrollBar(MenuManager::Instance()->GetCurrentMenu()))
            bar->SetSelectable(false);
        ease.Reset();
        ease.SetAmplitude(ScrollAmplitude);
        ease.SetDuration(ScrollDuration);
    } else if (id != server->GetMessageId("OnScrollUp") && id != server->GetMessageId("OnScrollDown")) {
        // The base's answer is dropped; the caller gets Handled whatever it returned.
        SliderMenuLogic::OnMessage(id, param);
    }
    return MessageAnswer::Handled;
}

int EasingSliderMenuLogic::ReadDirection(bool& wheelStep)
{
    int direction = SineEase::Rest;
    wheelStep = true;
    if (Held(GameAction::WheelUp))
        direction = ScrollUp;
    else if (Held(GameAction::WheelDown))
        direction = ScrollDown;
    else
        wheelStep = false;
    // Keys change the direction but leave wheelStep set: wheel up with the down key held steps the
    // bar down.
    if (Held(GameAction::MenuScrollUp))
        direction = ScrollUp;
    else if (Held(GameAction::MenuScrollDown))
        direction = ScrollDown;
    return direction;
}

void EasingSliderMenuLogic::Update(float dt)
{
    const Menu* menu = MenuManager::Instance()->GetCurrentMenu();
    MenuSlider* bar = FindScrollBar(menu);
    if (bar == nullptr || !bar->IsVisible())
        return;
    const MenuClipArea* clip = FindClipArea(menu);
    // Without a clip area the pointer's place does not matter.
    if (clip != nullptr && !clip->IsScrollingEverywhere() && !Inside(clip->GetRect(), MenuPointer::Position()))
        return;
    bool wheelStep = false;
    const int direction = ReadDirection(wheelStep);
    if (wheelStep) {
        if (direction == ScrollUp)
            bar->Increase();
        else
            bar->Decrease();
        ease.Reset();
    } else if (bar->IsDragging()) {
        ease.Reset();
    } else {
        Ease(*bar, dt, direction);
    }
}

void EasingSliderMenuLogic::Ease(MenuSlider& bar, float dt, int direction)
{
    // Resetting before the update keeps speed from building up against an end, and scrolling away
    // from it starts from rest.
    if (Near(bar.GetValue(), bar.GetMinValue()) || Near(bar.GetValue(), bar.GetMaxValue()))
        ease.Reset();
    ease.Update(dt, direction);
    if (Near(ease.GetValue(), 0.0f))
        return;
    // Subtracting makes a negative ease raise the value: 95 with an ease of -13.6 gives 108.6,
    // clamped to a maximum of 100.
    bar.SetValue(std::clamp(bar.GetValue() - ease.GetValue(), bar.GetMinValue(), bar.GetMaxValue()));
}
