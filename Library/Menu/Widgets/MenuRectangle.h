// A plain coloured rectangle in fixed screen coordinates (the menu origin at
// creation is added once); it fades its alpha but does not scale, slide or
// clip. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuRectangle : public MenuItem
{
public:
    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::NotHandled; }
    void Update(float dt) override { UpdateFade(dt); }
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }

    const Color& GetColor() const { return color; }

private:
    Rect rect;
    Color color = Color(0.0f, 0.0f, 0.0f, 1.0f);
};
