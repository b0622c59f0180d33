/*
 * Holds the stepping, clamping, reading and printing that the value widgets share, as free
 * functions without state of their own. A chooser reads its range, clamps through Find and Clamp,
 * asks AtMinimum or AtMaximum before a move, and lets Step make the change; sliders use the float
 * helpers instead. Values are changed in place through the caller's pointer or reference. The
 * printing functions alter the shared TextDisplay and put back what they set.
 */
#include "Library/Menu/Buttons/MenuValueStep.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>

namespace MenuValueStep {

// Null answers false, so callers must handle a missing value themselves. With wrap there is no end
// to stop at. The comparison also covers a value already below the range.
bool AtMinimum(const int* value, bool wrap, int minValue)
{
    return value != nullptr && !wrap && *value <= minValue;
}

bool AtMaximum(const int* value, bool wrap, int maxValue)
{
    return value != nullptr && !wrap && *value >= maxValue;
}

void Clamp(int& value, int minValue, int maxValue, bool wrap)
{
    // std::clamp is undefined when the upper bound lies under the lower one; raising it prevents
    // that, so a range of 3 to 0 always gives 3.
    maxValue = std::max(maxValue, minValue);
    // An overshoot is not carried over: in a range of 0 to 4, both 5 and 6 become 0, and -1
    // becomes 4.
    if (wrap) {
        if (value < minValue)
            value = maxValue;
        if (value > maxValue)
            value = minValue;
        return;
    }
    value = std::clamp(value, minValue, maxValue);
}

void ReadLabels(const XmlNode* element, String& text, String& selectedText)
{
    MenuAttributes::ReadText(element, "text", text);
    // The default is set first, so that a selectedText attribute can replace it.
    selectedText = "<font selected>" + text + "</font>";
    MenuAttributes::ReadText(element, "selectedText", selectedText);
}

void ReadEditRange(const XmlNode* element, String& valueName, int& minValue, int& maxValue, bool& wrap)
{
    MenuAttributes::ReadText(element, "value", valueName);
    MenuAttributes::ReadInt(element, "minValue", minValue);
    MenuAttributes::ReadInt(element, "maxValue", maxValue);
    int wrapNumber = 0;
    if (MenuAttributes::ReadInt(element, "wrap", wrapNumber))
        wrap = wrapNumber != 0;
}

void ReadRange(const XmlNode* element, float& minValue, float& maxValue, float& stepValue)
{
    MenuAttributes::ReadFloat(element, "minValue", minValue);
    MenuAttributes::ReadFloat(element, "maxValue", maxValue);
    MenuAttributes::ReadFloat(element, "stepValue", stepValue);
}

void ReadMoveCommands(const XmlNode* element, String& onChange, String& onIncrease, String& onDecrease)
{
    MenuAttributes::ReadText(element, "OnChange", onChange);
    MenuAttributes::ReadText(element, "OnIncrease", onIncrease);
    MenuAttributes::ReadText(element, "OnDecrease", onDecrease);
}

// A value equal to an end is not past it and stays. With wrap in a range of 0 to 1, 1.1 becomes 0
// and the answer is 1; comparing the values before and after would suggest a move down.
int WrapOrClamp(float& value, float minValue, float maxValue, bool wrap)
{
    if (value > maxValue) {
        value = wrap ? minValue : maxValue;
        return wrap ? 1 : 0;
    }
    if (value < minValue) {
        value = wrap ? maxValue : minValue;
        return wrap ? -1 : 0;
    }
    return 0;
}

int Way(float before, float after)
{
    // The comparisons count as 1 or 0: from 0.2 to 0.5 gives 1 - 0 = 1, and equal values give 0.
    return (after > before) - (after < before);
}

void RunMoveCommands(
    MenuItem* sender, int way, const String& onChange, const String& onIncrease, const String& onDecrease)
{
    if (way == 0)
        return;
    // The sender is used without a test, so it must not be null when there was a move.
    sender->RunCommand(onChange);
    sender->RunCommand(way > 0 ? onIncrease : onDecrease);
}

void Step(Menu* menu, MenuItem* sender, int* value, const std::function<void(int&)>& change,
    const std::function<void(int&)>& clamp, const String& command, int skipAnswer)
{
    if (value == nullptr || menu == nullptr)
        return;
    const int old = *value;
    for (int changes = 0; changes < MaxChanges; ++changes) {
        // The new value is in place before the command runs, so the command can read it there. The
        // pointer must stay valid through that call, as it is used again afterwards.
        change(*value);
        clamp(*value);
        const int answer = menu->ExecuteCommand(sender, command.CStr(), nullptr);
        if (answer == MessageAnswer::HandledStop) {
            *value = old;
            return;
        }
        // A skipped value is the start of the next try: stepping by 1 from 2, with 3 skipped, ends
        // at 4. Without wrap, a skipped maximum is tried again until the changes run out and the
        // old value returns.
        if (answer != skipAnswer)
            return;
    }
    *value = old;
}

int* Find(Menu* menu, const String& valueName)
{
    int* value = menu != nullptr ? menu->GetEditValue(valueName.CStr()) : nullptr;
    if (value == nullptr)
        Debug::Warning("Edit Value %s does not exist!\n", valueName.CStr());
    return value;
}

Rect PrintLabel(Menu* menu, const String& shown, Vector2 at, bool hasHAlign, int hAlign)
{
    // The position is a copy, so scaling it leaves the caller's own untouched.
    if (menu != nullptr)
        menu->ScaleVector2(at);
    TextDisplay* display = TextDisplay::Instance();
    const TextAlign savedH = display->GetHAlign();
    if (hasHAlign)
        display->SetHAlign(static_cast<TextAlign>(hAlign));
    display->Print(shown.CStr(), at.x, at.y);
    // Measured before the alignment is put back, so printing and measuring use the same one.
    Rect covered = display->GetTextRect(shown.CStr());
    covered.x += at.x;
    covered.y += at.y;
    display->SetHAlign(savedH);
    return covered;
}

void PrintArrows(Menu* menu, const String& target, const char* left, const char* right, float leftX, float leftY,
    float rightX, float rightY, bool useTargetOffsets)
{
    if (menu == nullptr || target.Length() == 0)
        return;
    const MenuItem* item = menu->FindItem(target.CStr(), 0);
    if (item == nullptr)
        return;
    // GetRect must point to four floats in the order x, y, width, height.
    const float* r = item->GetRect();
    const Rect t(r[0], r[1], r[2], r[3]);
    const float sx = menu->GetScale().x;
    const float sy = menu->GetScale().y;
    const Vector2 lOffset
        = useTargetOffsets ? Vector2(item->GetTargetLOffsetX(), item->GetTargetLOffsetY()) : Vector2();
    const Vector2 rOffset
        = useTargetOffsets ? Vector2(item->GetTargetROffsetX(), item->GetTargetROffsetY()) : Vector2();
    TextDisplay* display = TextDisplay::Instance();
    const Rect savedArea = display->GetArea();
    const TextAlign savedH = display->GetHAlign();
    display->SetHAlign(TextAlign::Center);
    // The target's rectangle is used as it is; only the offsets and the 25 wide area are scaled.
    // At scale 1, with no target offsets, leftX 26 and rightX 5, a target at x 100 and 80 wide
    // puts the left area at 74 and the right one at 185. Larger offsets move the arrows outwards
    // and up.
    display->SetArea(Rect(t.x - (lOffset.x + leftX) * sx, t.y - (lOffset.y + leftY) * sy, 25.0f * sx, t.height));
    display->Print(left);
    display->SetArea(
        Rect(t.x + t.width + (rOffset.x + rightX) * sx, t.y - (rOffset.y + rightY) * sy, 25.0f * sx, t.height));
    display->Print(right);
    display->SetArea(savedArea);
    display->SetHAlign(savedH);
}

} // namespace MenuValueStep
