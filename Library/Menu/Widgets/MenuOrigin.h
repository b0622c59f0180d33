// Sets its menu's origin for the items after it in the screen file, up to
// the next origin item: at creation, at every update and when drawn (the
// menu starts each draw at origin (0, 0)). Main thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuOrigin : public MenuItem
{
public:
    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::NotHandled; }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }

    const Vector2& GetOrigin() const { return origin; }

private:
    void Apply();

    Vector2 origin;
    Rect rect;
};
