// A keyboard-navigable group of advanced buttons: its screen element holds
// the buttons, which the menu builds as its own items; the group keeps
// pointers to them (the menu owns them) and which one is current. The up
// and down arrow keys step the current button, skipping disabled ones,
// wrapping round when wrapAround is set. Enabling, disabling, showing and
// hiding the group act on its buttons. A child naming no item is left out.
// Main thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

#include <vector>

class MenuButtonGroup : public MenuItem
{
public:
    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::NotHandled; }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    const float* GetRect() const override { return &rect.x; }
    void SetEnabled(bool on) override;
    void Disable() override;
    void SetVisible(bool on) override;
    void Hide() override;

    virtual void HandleKeys();

    // The button's place in the group, or the button count when it is not
    // in it (then no button is current).
    void SetCurrentButton(MenuItem* button);
    bool IsCurrentButton(const MenuItem* button) const;
    void SelectPreviousButton();
    void SelectNextButton();
    int GetCurrent() const { return current; }
    int GetButtonCount() const { return static_cast<int>(buttons.size()); }
    bool IsWrappingAround() const { return wrapAround; }

private:
    bool HasCurrent() const { return current >= 0 && current < GetButtonCount(); }
    // Steps from current by direction (+1 or -1) at most count - 1 times
    // until an enabled button.
    void SkipDisabled(int direction);

    std::vector<MenuItem*> buttons;
    int current = -1;
    bool wrapAround = true;
    Rect rect;
};
