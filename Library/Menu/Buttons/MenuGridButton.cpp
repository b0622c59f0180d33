/*
 * Edits an integer held by the menu as a cell of a grid and draws it as a label with two arrows.
 * Create reads and repairs the settings, and Update brings the value back into range on each call,
 * so a change made elsewhere is caught too. OnMessage turns input into Move, which hands
 * MenuValueStep the arithmetic, the wrapping and the change command. Move also leaves flashTime
 * and lastDirection behind, from which Render picks the arrow to highlight.
 */
#include "Library/Menu/Buttons/MenuGridButton.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Buttons/MenuValueStep.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"

#include <algorithm>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuGridButton> registerMenuGridButton("MenuGridButton");

} // namespace

void MenuGridButton::Create(const XmlNode* element)
{
    ReadAttributes(element);
    ReadVector(element, "position", position);
    MenuValueStep::ReadLabels(element, text, selectedText);
    hasHAlign = ReadHAlign(element, "halign", hAlign, "MenuGridButton::Create: Unknown halign parameter: %s\n");
    MenuValueStep::ReadEditRange(element, valueName, minValue, maxValue, wrap);
    ReadInt(element, "gridWidth", gridWidth);
    ReadText(element, "target", target);
    ReadText(element, "OnSelect", onSelect);
    ReadText(element, "OnChange", onChange);
    // Rows and columns divide by the width, and the wrapping needs a range.
    if (gridWidth < 1) {
        Debug::Warning("MenuGridButton::Create: '%s' has gridWidth %d, one column is used\n", name.CStr(), gridWidth);
        gridWidth = 1;
    }
    if (maxValue < minValue) {
        Debug::Warning(
            "MenuGridButton::Create: '%s' has maxValue %d below minValue %d\n", name.CStr(), maxValue, minValue);
        maxValue = minValue;
    }
    rect = Rect(position.x, position.y, 0.0f, 0.0f);
    // Must follow the range repair: a maximum one below the minimum would make the span in Wrap
    // zero, and the remainder would divide by it.
    ClampValue();
}

int* MenuGridButton::Value() const
{
    return menu != nullptr ? menu->GetEditValue(valueName.CStr()) : nullptr;
}

// Maps any integer into minValue..maxValue by its distance from the minimum. For 1..6, 7 becomes
// 1; 0 has offset -1, which is raised by the span of 6 to 5 and gives 6. The 64-bit arithmetic is
// needed because the span of a wide range does not fit an int.
void MenuGridButton::Wrap(int& v) const
{
    const long long span = static_cast<long long>(maxValue) - minValue + 1;
    long long offset = (static_cast<long long>(v) - minValue) % span;
    if (offset < 0)
        offset += span;
    v = static_cast<int>(minValue + offset);
}

void MenuGridButton::ClampValue()
{
    if (int* value = MenuValueStep::Find(menu, valueName))
        Wrap(*value);
}

void MenuGridButton::Update(float dt)
{
    MenuItem::Update(dt);
    ClampValue();
    if (flashTime > 0.0f)
        flashTime -= dt;
    UpdateFade(dt);
}

void MenuGridButton::Move(bool column, int direction)
{
    // Works on a row and column counted from minValue. With 1..6 and width 3, value 3 is row 0,
    // column 2: right gives 1 when wrapping and stays 3 otherwise, down gives 6. If the last row
    // is short, a vertical move can pass maxValue; the next ClampValue brings the value back at
    // the latest.
    const auto change = [this, column, direction](int& v) {
        const int row = (v - minValue) / gridWidth;
        const int col = (v - minValue) % gridWidth;
        if (column) {
            const int moved = col + direction;
            const int wrapped = wrap ? (moved + gridWidth) % gridWidth : std::clamp(moved, 0, gridWidth - 1);
            v = row * gridWidth + minValue + wrapped;
        } else {
            // The division gives the index of the last row, so the row count is one more. With
            // lastRow 1, going up from row 0 gives (1 - 1 + 1) % 2 = 1.
            const int lastRow = (maxValue - minValue) / gridWidth;
            const int moved = row + direction;
            const int wrapped = wrap ? (lastRow + moved + 1) % (lastRow + 1) : std::clamp(moved, 0, lastRow);
            v = wrapped * gridWidth + minValue + col;
        }
        flashTime = FlashSeconds;
        lastDirection = direction > 0 ? 1 : 0;
    };
    MenuValueStep::Step(
        menu, this, Value(), change, [this](int& v) { Wrap(v); }, onChange, MenuValueStep::NoSkipAnswer);
    if (menu != nullptr)
        menu->PlaySound("toggle");
}

intptr_t MenuGridButton::OnMessage(int id, void* param)
{
    if (fadeState != Idle)
        return MessageAnswer::NotHandled;
    MessageServer* server = MessageServer::Instance();
    const int* value = Value();
    // Left and up share the test against the minimum, right and down the one against the maximum.
    const bool atMin = MenuValueStep::AtMinimum(value, wrap, minValue);
    const bool atMax = MenuValueStep::AtMaximum(value, wrap, maxValue);
    if (value == nullptr)
        return MessageAnswer::NotHandled;
    if (id == server->GetMessageId("menu left") && !atMin)
        Move(true, -1);
    else if (id == server->GetMessageId("menu right") && !atMax)
        Move(true, 1);
    else if (id == server->GetMessageId("menu up") && !atMin)
        Move(false, -1);
    else if (id == server->GetMessageId("menu down") && !atMax)
        Move(false, 1);
    else if (id == server->GetMessageId("menu select") && menu != nullptr) {
        menu->ExecuteCommand(this, onSelect.CStr(), nullptr);
        menu->PlaySound("select");
    }
    return MessageAnswer::NotHandled;
}

void MenuGridButton::Render()
{
    const String& chosen = selected ? selectedText : text;
    String shown = chosen;
    if (menu != nullptr)
        menu->ReplacePlaceholders(chosen, shown);
    rect = MenuValueStep::PrintLabel(menu, shown, Vector2(position.x + GetFadeOffset(), position.y), hasHAlign, hAlign);
    // The label is still drawn during a fade or while unselected; only the arrows need an idle,
    // selected button.
    if (fadeState != Idle || !selected)
        return;
    const int* value = Value();
    // The brackets are written as entities because the printed text is markup, where a bare one
    // would open a tag.
    String left = "&lt;";
    String right = "&gt;";
    if (flashTime > 0.0f) {
        String& flashed = lastDirection == 0 ? left : right;
        flashed = "<font selected>" + flashed + "</font>";
    } else {
        // An arrow at its limit is made transparent, not removed from the text. The limits are not
        // tested during a flash, so the step that reaches the end still shows its arrow.
        if (MenuValueStep::AtMinimum(value, wrap, minValue))
            left = "<color 0 0 0 0>" + left + "</color>";
        if (MenuValueStep::AtMaximum(value, wrap, maxValue))
            right = "<color 0 0 0 0>" + right + "</color>";
    }
    MenuValueStep::PrintArrows(menu, target, left.CStr(), right.CStr(), 30.0f, 0.0f, 5.0f, 0.0f, false);
}
