// Marks a screen rectangle for the items after it: when drawn it sets the
// text display's clip rectangle and switch (off when "enable" is not set),
// which stay for everything drawn later until another clip area or a list
// changes them. While the mouse is inside its rectangle (anywhere, by
// default) the wheel and the scroll keys run its OnWheelUp and OnWheelDown
// commands. It is never selected. Main thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuClipArea : public MenuItem
{
public:
    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::NotHandled; }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }

    virtual void SetRect(float x, float y, float width, float height) { rect = Rect(x, y, width, height); }

    bool IsClipEnabled() const { return enable; }
    bool IsScrollingEverywhere() const { return scrollEverywhere; }

private:
    Rect rect = Rect(0.0f, 0.0f, 800.0f, 600.0f);
    bool showBox = false;
    bool enable = false;
    bool scrollEverywhere = true;
    String wheelUpCommand;
    String wheelDownCommand;
};
