// Groups labeled sliders so that the up and down keys choose which one the
// left and right keys change; disabled sliders are skipped. Its element
// holds the sliders, which the menu builds as its own items; a child that
// names no labeled slider is left out. Main thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

#include <vector>

class MenuLabeledSlider;

class MenuLabeledSliderGroup : public MenuItem
{
public:
    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::NotHandled; }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    const float* GetRect() const override { return &rect.x; }

    virtual void HandleKeys(float dt);

    // A slider that is not in the list leaves the current one as it is.
    void Select(MenuLabeledSlider* slider);
    bool Contains(const MenuLabeledSlider* slider) const;
    MenuLabeledSlider* GetCurrent() const;
    int GetCurrentIndex() const { return current; }
    int GetSliderCount() const { return static_cast<int>(sliders.size()); }

private:
    // Moves by direction (+1 or -1, wrapping) once, then on over disabled
    // sliders at most count - 1 times.
    void Move(int direction, bool stepFirst);

    std::vector<MenuLabeledSlider*> sliders;
    int current = -1;
    Rect rect;
};
