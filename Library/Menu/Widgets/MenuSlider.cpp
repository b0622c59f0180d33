/*
 * Turns mouse, key and caller input into one number and draws the parts that show it. Update lays
 * out the part rectangles from rect, the texture rectangles and value, then hit-tests them and
 * reaches SetValue by way of Step or Drag. SetValue wraps or clamps, snaps, stores and runs the
 * move commands, while SetValueQuietly stores without commands. Render takes the menu origin into
 * rect but draws the parts where the last Layout put them, so a new value shows after the next
 * Layout.
 */
#include "Library/Menu/Widgets/MenuSlider.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Buttons/MenuValueStep.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Menu/MenuPointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuSlider> registerMenuSlider("MenuSlider");

constexpr const char* ScreenTextureFolder = "<CP>\\Menu\\Screens\\<TP>\\";

// The initialisers below fill these by position, so the order of the members must not change.
struct Look
{
    Rect decrease, increase, decreaseHighlight, increaseHighlight, thumb, thumbHighlight, background;
};

constexpr Look Horizontal = { { 233, 741, 33, 33 }, { 273, 741, 33, 33 }, { 311, 741, 33, 33 }, { 351, 741, 33, 33 },
    { 201, 744, 28, 28 }, { 400, 297, 28, 28 }, { 0, 741, 184, 33 } };
constexpr Look Vertical = { { 398, 365, 33, 33 }, { 398, 322, 33, 33 }, { 398, 443, 33, 33 }, { 398, 400, 33, 33 },
    { 201, 744, 28, 28 }, { 400, 297, 28, 28 }, { 398, 0, 33, 278 } };

bool IsExactlyTrue(const XmlNode* element, const char* attribute)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    return found != nullptr && found->value == "true";
}

bool Held(int action)
{
    return InputController::Instance()->GetValue(action, 0) != 0.0f;
}

} // namespace

MenuSlider::MenuSlider()
{
    TakeLook(false);
}

MenuSlider::~MenuSlider()
{
    // The sprite was built on the texture, so it goes before the reference is released.
    sprite.reset();
    if (texture != nullptr)
        texture->Release();
}

void MenuSlider::Create(const XmlNode* element)
{
    ReadAttributes(element);
    ReadVector(element, "position", position);
    ReadFloat(element, "width", rect.width);
    ReadFloat(element, "height", rect.height);
    ReadFloat(element, "highlightScale", highlightScale);
    MenuValueStep::ReadRange(element, minValue, maxValue, stepValue);
    if (element->HasAttribute("value")) {
        ReadFloat(element, "value", value);
        lastChange = value;
    }
    ReadFloat(element, "repeatRate", repeatRate);
    if (IsExactlyTrue(element, "vertical")) {
        vertical = true;
        TakeLook(true);
    }
    // Read after the look is chosen, so a rectangle given in the element replaces that of the
    // look; TakeLook called later would overwrite it.
    ReadTextureRects(element);
    wrap = IsExactlyTrue(element, "wrap");
    MenuValueStep::ReadMoveCommands(element, onChange, onIncrease, onDecrease);
    String path = String::FromFormat("<CP>\\Menu\\Screens\\<TP>\\%s", "hudElements.tga");
    if (ReadText(element, "texture", path) && !path.StartsWith("<CP>"))
        path = String(ScreenTextureFolder) + path;
    smoothDragging = element->GetAttribute("smoothDragging", "false").ToBool();
    // SetValue divides by stepValue and Layout uses the range, so both are made usable first.
    MakeRangeSafe();
    SetValue(value);
    texture = TextureManager::Instance()->LoadTexture(path.CStr(), 1);
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    rect.x = origin.x + position.x;
    rect.y = origin.y + position.y;
    sprite = std::make_unique<ImageSprite>(texture);
    sprite->SetSize(rect.width, rect.height);
    sprite->SetPosition(rect.x, rect.y);
    Layout();
}

void MenuSlider::TakeLook(bool verticalLook)
{
    const Look& look = verticalLook ? Vertical : Horizontal;
    decreaseTextureRect = look.decrease;
    increaseTextureRect = look.increase;
    decreaseHighlightTextureRect = look.decreaseHighlight;
    increaseHighlightTextureRect = look.increaseHighlight;
    thumbTextureRect = look.thumb;
    thumbHighlightTextureRect = look.thumbHighlight;
    backgroundTextureRect = look.background;
}

void MenuSlider::ReadTextureRects(const XmlNode* element)
{
    ReadRect(element, "decreaseButtonTextureRect", decreaseTextureRect);
    ReadRect(element, "increaseButtonTextureRect", increaseTextureRect);
    ReadRect(element, "decreaseButtonHighlightTextureRect", decreaseHighlightTextureRect);
    ReadRect(element, "increaseButtonHighlightTextureRect", increaseHighlightTextureRect);
    ReadRect(element, "thumbTextureRect", thumbTextureRect);
    ReadRect(element, "thumbHighlightTextureRect", thumbHighlightTextureRect);
    ReadRect(element, "backgroundTextureRect", backgroundTextureRect);
}

// Every step divides by the step and the layout by the range: a screen file
// with a step of 0 or an empty range would otherwise give no number at all.
void MenuSlider::MakeRangeSafe()
{
    // Written as a negated comparison so that a NaN is caught as well. A range of 5..5 becomes
    // 5..6.
    if (!(maxValue > minValue)) {
        Debug::Warning("MenuSlider::Create: '%s' has maxValue %g not above minValue %g, the range is made 1 wide\n",
            name.CStr(), maxValue, minValue);
        maxValue = minValue + 1.0f;
    }
    if (!(stepValue > 0.0f)) {
        Debug::Warning(
            "MenuSlider::Create: '%s' has stepValue %g, the whole range is one step\n", name.CStr(), stepValue);
        // Relies on the range having been corrected just above, which makes this step greater than
        // zero.
        stepValue = maxValue - minValue;
    }
}

float MenuSlider::GetValue() const
{
    // Rounds to the nearest step for values from zero up, with steps counted from zero and not
    // from minValue. With a step of 0.1, 0.37 gives trunc(4.2) = 4 steps, so 0.4, while 0.34 gives
    // trunc(3.9) = 3, so 0.3.
    return stepValue * std::trunc((value + stepValue * 0.5f) / stepValue);
}

void MenuSlider::SetValue(float v)
{
    // A nonzero answer also serves as the direction for the commands. The value is then stored
    // without snapping, and lastChange keeps its old content.
    if (const int wrapped = MenuValueStep::WrapOrClamp(v, minValue, maxValue, wrap)) {
        value = v;
        MenuValueStep::RunMoveCommands(this, wrapped, onChange, onIncrease, onDecrease);
        return;
    }
    // Snaps down to a step: 0.37 with a step of 0.1 becomes 0.3. The tiny addition lifts a
    // quotient that rounding left just under a whole number, such as 0.99999994, which would
    // otherwise lose a whole step.
    if (!smoothDragging)
        v = stepValue * std::trunc(v / stepValue + std::ldexp(1.0f, -23));
    const float before = value;
    lastChange = v - value;
    value = v;
    MenuValueStep::RunMoveCommands(this, MenuValueStep::Way(before, v), onChange, onIncrease, onDecrease);
}

void MenuSlider::SetValueQuietly(float v)
{
    // The two ends are not snapped, so a maximum that is no multiple of the step can still be set
    // exactly. Clamping comes last because snapping down can fall below the minimum: 0.27 with a
    // step of 0.1 and a minimum of 0.25 goes to 0.2, then back to 0.25.
    if (v != minValue && v != maxValue)
        v = stepValue * std::trunc(v / stepValue);
    value = std::clamp(v, minValue, maxValue);
    lastChange = value;
    Layout();
}

void MenuSlider::SetMinValue(float v)
{
    // Setting the value again fits it to the new range by the normal path, move commands included.
    // The range is not checked here, so the caller must keep the minimum below the maximum.
    minValue = v;
    SetValue(value);
}

void MenuSlider::SetMaxValue(float v)
{
    maxValue = v;
    SetValue(value);
}

void MenuSlider::Layout()
{
    const float X = rect.x, Y = rect.y, W = rect.width, H = rect.height;
    const Rect& d = decreaseTextureRect;
    const Rect& i = increaseTextureRect;
    const Rect& t = thumbTextureRect;
    const float range = maxValue - minValue;
    // The limits can be changed after creation, so an empty range is still caught here and puts
    // the thumb at the minimum end.
    const float f = range != 0.0f ? (value - minValue) / range : 0.0f;
    if (!vertical) {
        decreaseRect = Rect(X, Y, d.width, H);
        increaseRect = Rect(X + W - i.width, Y, i.width, H);
        const float L = W - d.width - i.width;
        // With a width of 250 and buttons 33 wide, L is 184 and the thumb's left edge runs from X
        // + 30 to X + 192, so it overlaps each button by 3. The track reaches 6 under each button.
        thumbRect = Rect(X + d.width - 3.0f + f * (L - 22.0f), Y + 3.0f, 28.0f, H - 5.0f);
        trackRect = Rect(X + d.width - 6.0f, Y, L + 12.0f, H);
        return;
    }
    increaseRect = Rect(X, Y, W, i.height);
    decreaseRect = Rect(X, Y + H - d.height, W, d.height);
    const float L = H - d.height - i.height;
    // Screen y grows downward, so a larger f is subtracted to raise the thumb. With a height of
    // 344 and the default rectangles its top goes from Y + 280 to Y + 36, 3 clear of either
    // button.
    thumbRect = Rect(X + 3.0f, (Y + H - d.height - t.height - 3.0f) - f * (L - t.height - 6.0f), W - 5.0f, t.height);
    trackRect = Rect(X, Y + d.height + 3.0f, W, L - 6.0f);
}

void MenuSlider::Update(float dt)
{
    MenuItem::Update(dt);
    UpdateFade(dt);
    // Comes before the input so that the hit tests use rectangles matching the current value.
    Layout();
    UpdateInput(dt);
}

void MenuSlider::Step(bool up, bool withSound)
{
    if (withSound && menu != nullptr)
        menu->PlaySound("buttonClick");
    SetValue(up ? value + stepValue : value - stepValue);
}

void MenuSlider::HoverFromMouse(const Vector2& m)
{
    const int before = hoverPart;
    // During a drag the whole slider counts as the thumb, so a fast mouse does not lose it.
    // Leaving the slider gives NoPart, which pauses the drag until the mouse returns with the
    // button still held. Otherwise the buttons are tested first and win where the thumb overlaps
    // them.
    if (dragging)
        hoverPart = rect.Contains(m.x, m.y) ? ThumbPart : NoPart;
    else if (decreaseRect.Contains(m.x, m.y))
        hoverPart = DecreasePart;
    else if (increaseRect.Contains(m.x, m.y))
        hoverPart = IncreasePart;
    else if (thumbRect.Contains(m.x, m.y))
        hoverPart = ThumbPart;
    else
        hoverPart = NoPart;
    if (hoverPart != before && hoverPart != NoPart && menu != nullptr)
        menu->PlaySound("buttonSwitch");
}

void MenuSlider::UpdateInput(float dt)
{
    if (!enabled || !visible)
        return;
    const Vector2 m = MenuPointer::WholePosition();
    // Index 0 to 2 stands for part 1 to 3. This uses the hover of the previous update; at a rate
    // of 5 per second the default growth of 0.45 takes 0.09 seconds.
    for (int part = 0; part < 3; ++part) {
        partScale[part] = hoverPart == part + 1 ? std::min(partScale[part] + dt * PartGrowRate, 1.0f + highlightScale)
                                                : std::max(partScale[part] - dt * PartGrowRate, 1.0f);
    }
    HoverFromMouse(m);
    if (!Held(GameAction::MenuButton)) {
        // A cleared timer makes the next press step at once, since taking dt off drops it below
        // zero; after that each repeat waits for repeatRate.
        clickTimer = 0.0f;
        dragging = false;
    } else {
        clickTimer -= dt;
        if (clickTimer < 0.0f) {
            if (hoverPart == DecreasePart)
                Step(false, true);
            else if (hoverPart == IncreasePart)
                Step(true, true);
            clickTimer = repeatRate;
        }
        if (hoverPart == ThumbPart)
            dragging = true;
    }
    HandleKeys(dt);
    if (dragging && hoverPart == ThumbPart)
        Drag(m);
}

void MenuSlider::HandleKeys(float dt)
{
    if (!selected) {
        keyDirection = 0;
        keyTimer = 0.0f;
        return;
    }
    int direction = 0;
    if (vertical)
        direction = Held(GameAction::MenuScrollUp) ? 2 : Held(GameAction::MenuScrollDown) ? 1 : 0;
    else
        direction = Held(GameAction::MenuLeftHeld) ? 1 : Held(GameAction::MenuRightHeld) ? 2 : 0;
    // A new direction is only noted here, with the timer cleared, and the first step follows on
    // the next update. 1 decreases and 2 increases.
    if (direction != keyDirection) {
        keyDirection = direction;
        keyTimer = 0.0f;
        return;
    }
    keyTimer -= dt;
    if (keyTimer < 0.0f && direction != 0) {
        Step(direction == 2, !vertical);
        keyTimer = repeatRate;
    }
}

void MenuSlider::Drag(const Vector2& m)
{
    const float length = vertical ? rect.height - decreaseTextureRect.height - increaseTextureRect.height - 3.0f - 28.0f
                                  : rect.width - decreaseTextureRect.width - increaseTextureRect.width - 28.0f;
    if (length <= 0.0f)
        return;
    // The 14 is half the thumb's 28, so the thumb's middle follows the mouse. With a width of 250
    // and buttons 33 wide, length is 156 and f is 0 at rect.x + 41, 0.5 at rect.x + 119. Standing,
    // f is turned round because y grows downward.
    const float f = vertical ? 1.0f - (m.y - (trackRect.y + 14.0f)) / length : (m.x - (trackRect.x + 14.0f)) / length;
    // Clamped before the call, as SetValue with wrap on could carry a value past one end to the
    // other.
    SetValue(std::clamp(minValue + f * (maxValue - minValue), minValue, maxValue));
}

void MenuSlider::DrawPart(const Rect& where, const Rect& textureRect, float scale)
{
    const float w = where.width * scale;
    const float h = where.height * scale;
    sprite->SetTextureRect(textureRect.x, textureRect.y, textureRect.width, textureRect.height);
    sprite->SetSize(w, h);
    // Grows the part about its centre: 33 wide at scale 1.45 is 47.85, so it starts 7.425 further
    // left. The one sprite serves all parts, so each draw must set its rectangle, size, place and
    // colour anew.
    sprite->SetPosition(where.x - (w - where.width) * 0.5f, where.y - (h - where.height) * 0.5f);
    sprite->SetColor(Color(1.0f, 1.0f, 1.0f, GetFadeAlpha()));
    sprite->Render();
}

void MenuSlider::Render()
{
    if (!visible || sprite == nullptr)
        return;
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    rect.x = origin.x + position.x;
    rect.y = origin.y + position.y;
    // The track goes first because its ends reach under the buttons in the lying layout, and the
    // thumb last so that it stays on top.
    DrawPart(trackRect, backgroundTextureRect, 1.0f);
    DrawPart(
        decreaseRect, hoverPart == DecreasePart ? decreaseHighlightTextureRect : decreaseTextureRect, partScale[0]);
    DrawPart(
        increaseRect, hoverPart == IncreasePart ? increaseHighlightTextureRect : increaseTextureRect, partScale[1]);
    DrawPart(
        thumbRect, selected || hoverPart == ThumbPart ? thumbHighlightTextureRect : thumbTextureRect, partScale[2]);
}

intptr_t MenuSlider::OnMessage(int id, void* param)
{
    // Tested before the selection, so during a fade even a slider that is not selected stops the
    // message.
    if (fadeState != Idle)
        return MessageAnswer::HandledStop;
    if (!selected || menu == nullptr)
        return MessageAnswer::NotHandled;
    MessageServer* server = MessageServer::Instance();
    const bool left = id == server->GetMessageId("menu left");
    const bool right = id == server->GetMessageId("menu right");
    const bool up = id == server->GetMessageId("menu up");
    const bool down = id == server->GetMessageId("menu down");
    // Across the slider the arrows leave it; along it they are the
    // slider's own, handled by its input.
    if (vertical ? left : up) {
        menu->SelectPrevious();
        return MessageAnswer::Handled;
    }
    if (vertical ? right : down) {
        menu->SelectNext();
        return MessageAnswer::Handled;
    }
    return MessageAnswer::NotHandled;
}
