// A text whose edit value (an int of the application, found by name in the
// menu's table of edit values) changes by valueStep with left and right,
// with "<" and ">" drawn beside the target item while selected. invertDirection
// swaps left and right; tiltControls makes up and down change the value and
// left and right move the selection. After each step the change command's
// answer keeps, refuses (HandledStop) or skips (NotHandled) the new value. A
// missing edit value is logged at every clamping and never changed. Main
// thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuToggleButton : public MenuItem
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }
    bool IsSelectable() const override { return enabled; }

    void ClampValue();
    const String& GetSelectedText() const { return selectedText; }
    // The text as printed now.
    String ShownText() const;

private:
    int* Value() const;
    void StepBy(int step);

    Rect rect;
    String text;
    String selectedText;
    Vector2 position;
    bool hasHAlign = false;
    int hAlign = 0;
    String valueName;
    int minValue = 0;
    int maxValue = 0;
    int valueStep = 1;
    bool wrap = false;
    bool lockSelector = false;
    bool invertDirection = false;
    bool tiltControls = false;
    bool noSound = false;
    String target;
    String onSelect;
    String onChange;
};
