/*
 * Runs a labelled value control with an arrow button at each side. Create reads the settings,
 * snaps the starting value and lays out the rectangles; afterwards clicks and keys both go through
 * Step to SetValue, which rounds, applies the range and runs the change commands. The group is
 * looked up on demand and decides which slider takes the left and right keys, which one has the
 * active label colour and, for grouped sliders, whose buttons are drawn.
 */
#include "Library/Menu/Widgets/MenuLabeledSlider.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Buttons/MenuValueStep.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Menu/MenuPointer.h"
#include "Library/Menu/Widgets/MenuLabeledSliderGroup.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuLabeledSlider> registerMenuLabeledSlider("MenuLabeledSlider");

} // namespace

MenuLabeledSlider::MenuLabeledSlider() = default;

MenuLabeledSlider::~MenuLabeledSlider()
{
    // The sprites were built on the texture, so they go before its reference is given back. Left
    // to the member destructors, they would go only after this body.
    leftSprite.reset();
    rightSprite.reset();
    if (texture != nullptr)
        texture->Release();
}

void MenuLabeledSlider::Create(const XmlNode* element)
{
    ReadAttributes(element);
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    grouped = ReadText(element, "group", groupName);
    if (const XmlAttribute* found = element->FindAttribute("text")) {
        if (menu != nullptr)
            menu->ReplacePlaceholders(found->value, label);
        else
            label = found->value;
    }
    Vector2 at;
    if (ReadVector(element, "position", at)) {
        rect.x = origin.x + at.x;
        rect.y = origin.y + at.y;
    }
    ReadFloat(element, "width", rect.width);
    ReadFloat(element, "height", rect.height);
    ReadFloat(element, "highlightScale", highlightScale);
    MenuValueStep::ReadRange(element, minValue, maxValue, stepValue);
    ReadFloat(element, "value", value);
    ReadFloat(element, "repeatRate", repeatRate);
    if (const XmlAttribute* found = element->FindAttribute("wrap"))
        wrap = found->value == "true";
    MenuValueStep::ReadMoveCommands(element, onChange, onIncrease, onDecrease);
    String texturePath;
    const bool hasTexture = ReadText(element, "texture", texturePath);
    ReadRect(element, "leftButtonTextureRect", leftButtonTextureRect);
    ReadRect(element, "rightButtonTextureRect", rightButtonTextureRect);
    ReadVector(element, "buttonScreenSize", buttonScreenSize);
    ReadInt(element, "clickAreaExpansion", clickAreaExpansion);
    alwaysShowButtons = element->GetAttribute("alwaysShowButtons", "false").ToBool();
    ReadColor(element, "textColor", textColor);
    ReadColor(element, "textColorDisabled", textColorDisabled);
    ReadColor(element, "textColorActive", textColorActive);
    // SetValue divides by the step, so a zero, negative or NaN step is replaced by the whole
    // range, but at least 1. The negated test is what catches NaN.
    if (!(stepValue > 0.0f))
        stepValue = std::max(maxValue - minValue, 1.0f);
    SetValue(value);
    Layout();
    // Without a texture the slider shows no buttons; its label still works.
    if (!hasTexture)
        return;
    texture = TextureManager::Instance()->LoadTexture(texturePath.CStr(), 1);
    // The tuples copy leftRect and rightRect, so Layout must have filled them by now.
    for (auto [sprite, textureRect, at] : { std::tuple { &leftSprite, leftButtonTextureRect, leftRect },
             std::tuple { &rightSprite, rightButtonTextureRect, rightRect } }) {
        *sprite = std::make_unique<ImageSprite>(texture);
        (*sprite)->SetTextureRect(textureRect.x, textureRect.y, textureRect.width, textureRect.height);
        (*sprite)->SetSize(buttonScreenSize);
        (*sprite)->SetPosition(at.x, at.y);
    }
}

// Rounds towards zero to a multiple of the step before the range is applied: with step 5, 17
// becomes 15 and -17 becomes -15. The new value is stored before the commands run.
void MenuLabeledSlider::SetValue(float v)
{
    v = stepValue * std::trunc(v / stepValue);
    // A non-zero result gives the direction of a wrap and is passed on as it is. Comparing old and
    // new values would mislead here: a step up that wraps from the maximum ends on a smaller
    // number.
    if (const int wrapped = MenuValueStep::WrapOrClamp(v, minValue, maxValue, wrap)) {
        value = v;
        MenuValueStep::RunMoveCommands(this, wrapped, onChange, onIncrease, onDecrease);
        return;
    }
    const float before = value;
    value = v;
    MenuValueStep::RunMoveCommands(this, MenuValueStep::Way(before, v), onChange, onIncrease, onDecrease);
}

void MenuLabeledSlider::SetMaxValue(float v)
{
    maxValue = v;
    // Going through SetValue applies the new range to the current value at once, with the same
    // commands as any other change.
    SetValue(value);
}

void MenuLabeledSlider::Layout()
{
    const Vector2& b = buttonScreenSize;
    textRect = Rect(rect.x + b.x, rect.y, rect.width - 2.0f * b.x, rect.height);
    const float y = textRect.y + textRect.height / 2.0f - b.y / 2.0f;
    leftRect = Rect(rect.x, y, b.x, b.y);
    rightRect = Rect(textRect.x + textRect.width, y, b.x, b.y);
    const int e
        = static_cast<int>(std::max(highlightScale, 0.0f) * b.x * 0.5f + static_cast<float>(clickAreaExpansion));
    // Integer halving: an odd e leaves its spare unit on the right and bottom sides.
    const float h = static_cast<float>(e / 2);
    const float grow = static_cast<float>(e);
    leftClickRect = Rect(leftRect.x - h, leftRect.y - h, grow + b.x, grow + b.y);
    rightClickRect = Rect(rightRect.x - h, rightRect.y - h, grow + b.x, grow + b.y);
}

// The lookup is repeated until it succeeds and then cached. It can't succeed while the group is
// still creating its sliders, because the group lists them only afterwards. The pointer is not
// owned.
MenuLabeledSliderGroup* MenuLabeledSlider::GetGroup()
{
    if (grouped && group == nullptr && menu != nullptr) {
        auto* found = dynamic_cast<MenuLabeledSliderGroup*>(menu->FindItem(groupName.CStr(), 0));
        if (found != nullptr && found->Contains(this))
            group = found;
    }
    return group;
}

bool MenuLabeledSlider::IsCurrentInGroup()
{
    MenuLabeledSliderGroup* owner = GetGroup();
    return owner != nullptr && owner->GetCurrent() == this;
}

void MenuLabeledSlider::Update(float dt)
{
    GetGroup();
    // Flashes run out even while the slider is disabled, since only the input below depends on
    // enabled.
    for (auto [time, on] : { std::pair { &leftFlashTime, &leftFlash }, { &rightFlashTime, &rightFlash } }) {
        if (!*on)
            continue;
        *time -= dt;
        if (*time <= 0.0f)
            *on = false;
    }
    MenuItem::Update(dt);
    UpdateFade(dt);
    if (enabled)
        UpdateInput(dt);
}

void MenuLabeledSlider::Step(bool up, bool withSound)
{
    if (withSound && menu != nullptr)
        menu->PlaySound("buttonClick");
    SetValue(up ? value + stepValue : value - stepValue);
}

void MenuLabeledSlider::UpdateInput(float dt)
{
    const Vector2 m = MenuPointer::WholePosition();
    for (int part = 0; part < 2; ++part) {
        // Hovered buttons grow and others shrink by 5 per second, so the default highlight of
        // 0.1875 is reached in about 0.04 seconds. hoverPart still holds the previous update's
        // result here: 0 none, 1 left, 2 right.
        partScale[part] = hoverPart == part + 1 ? std::min(partScale[part] + dt * 5.0f, 1.0f + highlightScale)
                                                : std::max(partScale[part] - dt * 5.0f, 1.0f);
    }
    hoverPart = leftClickRect.Contains(m.x, m.y) ? 1 : rightClickRect.Contains(m.x, m.y) ? 2 : 0;
    if (InputController::Instance()->GetValue(GameAction::MenuButton, 0) == 0.0f) {
        // A timer at zero makes the next press step at once, since the first subtraction takes it
        // below zero. After that it is reloaded with repeatRate: at 0.15 and frames of 0.1
        // seconds, a held button steps again two frames later.
        clickTimer = 0.0f;
    } else {
        const float x = static_cast<float>(clickAreaExpansion);
        const Rect grown(rect.x - x, rect.y - x, rect.width + 2.0f * x, rect.height + 2.0f * x);
        // A press anywhere on the slider, not only on its buttons, makes it the group's current
        // one.
        if (MenuLabeledSliderGroup* owner = GetGroup(); owner != nullptr && grown.Contains(m.x, m.y))
            owner->Select(this);
        clickTimer -= dt;
        if (clickTimer < 0.0f) {
            if (hoverPart != 0)
                Step(hoverPart == 2, true);
            clickTimer = repeatRate;
        }
    }
    HandleKeys();
}

void MenuLabeledSlider::HandleKeys()
{
    // An ungrouped slider is never current, so it reacts to the mouse only.
    if (!IsCurrentInGroup())
        return;
    InputController* input = InputController::Instance();
    if (input->GetValue(GameAction::MenuLeft, 0) != 0.0f) {
        Step(false, false);
        leftFlash = true;
        leftFlashTime = FlashSeconds;
    } else if (input->GetValue(GameAction::MenuRight, 0) != 0.0f) {
        Step(true, false);
        rightFlash = true;
        rightFlashTime = FlashSeconds;
    }
}

Color MenuLabeledSlider::LabelColor()
{
    // The disabled colour wins even when the slider is its group's current one.
    if (!enabled)
        return textColorDisabled;
    return IsCurrentInGroup() ? textColorActive : textColor;
}

void MenuLabeledSlider::Render()
{
    if (!visible)
        return;
    GetGroup();
    if (enabled && (!grouped || alwaysShowButtons || IsCurrentInGroup())) {
        const struct
        {
            ImageSprite* sprite;
            bool flash;
            float scale;
        } buttons[]
            = { { leftSprite.get(), leftFlash, partScale[0] }, { rightSprite.get(), rightFlash, partScale[1] } };
        for (const auto& button : buttons) {
            if (button.sprite == nullptr)
                continue;
            // A key flash shows the full highlight size at once, whereas the mouse highlight grows
            // through partScale.
            const float s = button.flash ? 1.0f + highlightScale : button.scale;
            const Vector2 at = button.sprite->GetPosition();
            const Vector2 size = button.sprite->GetSize();
            // Half of the growth in whole units, which keeps the button centred. A width of 20 at
            // scale 1.1875 becomes 23, so it is drawn 1 unit further left.
            const float dx = static_cast<float>((static_cast<int>(size.x * s) - static_cast<int>(size.x)) / 2);
            const float dy = static_cast<float>((static_cast<int>(size.y * s) - static_cast<int>(size.y)) / 2);
            button.sprite->SetScale(s, s);
            button.sprite->SetPosition(at.x - dx, at.y - dy);
            button.sprite->Render();
            // The sprite's own position is the base for the next frame; without putting it back,
            // the button would creep up and left while enlarged.
            button.sprite->SetPosition(at);
            button.sprite->SetScale(1.0f, 1.0f);
        }
    }
    TextDisplay* display = TextDisplay::Instance();
    const TextAlign savedH = display->GetHAlign();
    display->PushStyle();
    TextStyle& style = display->GetStyle();
    style.topColor = style.bottomColor = LabelColor();
    style.scaleX = style.scaleY = textScale;
    display->SetHAlign(TextAlign::Center);
    display->Print(label.CStr(), textRect);
    display->SetHAlign(savedH);
    display->PopStyle();
}
