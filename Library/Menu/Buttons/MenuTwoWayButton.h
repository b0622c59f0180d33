// No text of its own: left and right change edit value A, up and down edit
// value B, each by its step within its range, with "<" and ">" beside the
// target item while selected. After each step the change command's answer
// keeps or refuses (HandledStop) the new value; no answer skips it. Main
// thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuTwoWayButton : public MenuItem
{
public:
    struct EditValue
    {
        String name;
        int minValue = 0;
        int maxValue = 0;
        int step = 1;
        bool wrap = false;
    };

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }
    bool IsSelectable() const override { return enabled; }

    void ClampValues();

private:
    int* Value(const EditValue& edit) const;
    bool Clamp(const EditValue& edit);
    void StepValue(const EditValue& edit, int step, const String& command);

    Rect rect;
    Vector2 position;
    EditValue a;
    EditValue b;
    String target;
    String onSelect;
    String onChangeA;
    String onChangeB;
};
