// An invisible item that sets the text display's layout rectangle for the
// items drawn after it in the same menu: its rectangle, moved by the menu
// origin and scaled to the screen, slid by the fade. It does so whenever it
// is drawn, visible or not. Main thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuTextArea : public MenuItem
{
public:
    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::NotHandled; }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }

    // Lays the area out (the display's area as drawing sets it), then
    // draws the debug box when asked for.
    virtual void ApplyArea();
    // Only lays the area out: the screens that measure their content call
    // it, and nothing is drawn.
    void Layout();
    virtual void SetRect(float x, float y, float width, float height) { rect = Rect(x, y, width, height); }

    bool IsShowingBox() const { return showBox; }

private:
    Rect rect = Rect(0.0f, 0.0f, 800.0f, 600.0f);
    // Debug aid: the area drawn as a translucent red box.
    bool showBox = false;
};
