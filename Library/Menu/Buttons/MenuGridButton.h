// A text whose edit value is a cell of a grid of gridWidth columns over
// minValue..maxValue: left and right move within a row, up and down between
// rows; the arrow of the last step flashes for 0.2 s. Values outside the
// range wrap round arithmetically. A grid width below 1 or a maximum below
// the minimum is made safe at creation and logged. After each step the
// change command's answer keeps or refuses (HandledStop) the new value; no
// answer skips it. Main thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuGridButton : public MenuItem
{
public:
    static constexpr float FlashSeconds = 0.2f;

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }
    bool IsSelectable() const override { return enabled; }

    void ClampValue();
    int GetGridWidth() const { return gridWidth; }
    int GetMaxValue() const { return maxValue; }

private:
    int* Value() const;
    void Wrap(int& v) const;
    void Move(bool column, int direction);

    Rect rect;
    String text;
    String selectedText;
    Vector2 position;
    bool hasHAlign = false;
    int hAlign = 0;
    String valueName;
    int minValue = 0;
    int maxValue = 0;
    int gridWidth = 1;
    bool wrap = false;
    String target;
    String onSelect;
    String onChange;
    float flashTime = 0.0f;
    int lastDirection = 0;
};
