// A plain coloured rectangle, usually translucent, that dims what lies below
// it. It follows the menu origin and scale and the text display's clip
// rectangle. While selected and idle, the direction messages step the
// menu's selection. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuAlphaOverlay : public MenuItem
{
public:
    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }

    virtual void SetPosition(float x, float y);

    const Color& GetColor() const { return color; }
    // The rectangle as drawn now; empty when clipped away.
    Rect PlacedRect() const;

private:
    Rect rect;
    Color color = Color(255, 255, 255, 255);
};
