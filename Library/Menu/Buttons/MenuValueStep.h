// What the value choosers share: the bound tests, the clamping of an edit
// value and the step with retries, in which the menu logics' answer to the
// change command keeps the new value, refuses it (HandledStop: the old value
// comes back) or skips it (another step from the new value); after 21 changes
// without an ending answer the old value comes back. The arrows beside the
// chooser's target item are printed here too.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"

#include <functional>

class Menu;
class MenuItem;
class XmlNode;

namespace MenuValueStep {

constexpr int MaxChanges = 21;
// A skip answer that no receiver gives: every step stands.
constexpr int NoSkipAnswer = -2;

bool AtMinimum(const int* value, bool wrap, int minValue);
bool AtMaximum(const int* value, bool wrap, int maxValue);
// With wrap: below the minimum gives the maximum, then above the maximum
// the minimum; without: clamped. A maximum below the minimum is taken as
// the minimum.
void Clamp(int& value, int minValue, int maxValue, bool wrap);
// Changes value with change, clamps it with clamp, runs command and reads
// the answer, as described above. Nothing happens for a null value.
void Step(Menu* menu, MenuItem* sender, int* value, const std::function<void(int&)>& change,
    const std::function<void(int&)>& clamp, const String& command, int skipAnswer);
// What the grid and toggle buttons read alike: their labels ("text", and
// "selectedText", which is the text in the selected font when absent) and
// the edit value they step ("value", "minValue", "maxValue", and "wrap" as
// a number, on when not 0).
void ReadLabels(const XmlNode* element, String& text, String& selectedText);
void ReadEditRange(const XmlNode* element, String& valueName, int& minValue, int& maxValue, bool& wrap);
// What both sliders read alike: the range ("minValue", "maxValue",
// "stepValue") and the move commands ("OnChange", "OnIncrease",
// "OnDecrease"); a missing attribute leaves its target as it was.
void ReadRange(const XmlNode* element, float& minValue, float& maxValue, float& stepValue);
void ReadMoveCommands(const XmlNode* element, String& onChange, String& onIncrease, String& onDecrease);
// Where a slider's new value lands past an end of its range: with wrap it
// jumps to the other end and the answer is the way it went (1 up past the
// maximum, -1 down past the minimum); without wrap it is clamped and the
// answer is 0.
int WrapOrClamp(float& value, float minValue, float maxValue, bool wrap);
// 1, -1 or 0 as after lies above, below or on before.
int Way(float before, float after);
// A slider's commands after a move that way: the change command, then the
// increase or the decrease one; a way of 0 runs none.
void RunMoveCommands(
    MenuItem* sender, int way, const String& onChange, const String& onIncrease, const String& onDecrease);
// The edit value, or null with the warning when it does not exist.
int* Find(Menu* menu, const String& valueName);
// Prints a stepping widget's label at its position, scaled by the menu, in
// the widget's own alignment when it has one; answers the rectangle the
// label covers.
Rect PrintLabel(Menu* menu, const String& shown, Vector2 at, bool hasHAlign, int hAlign);
// Prints left and right beside the target's rectangle in the areas given
// by the offsets (from the target's left and right edges, in 800 x 600
// units, scaled by the menu's scale).
void PrintArrows(Menu* menu, const String& target, const char* left, const char* right, float leftX, float leftY,
    float rightX, float rightY, bool useTargetOffsets);

} // namespace MenuValueStep
