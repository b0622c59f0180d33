// A picture item of a menu, in the least form the loading screen needs: its
// rectangle and the full width it had when made, which the loading screen's
// progress bar shortens. It draws nothing and is not registered for screen
// files yet; the menus' simple items replace it.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuImage : public MenuItem
{
public:
    MenuImage(const String& itemName, const Rect& rect)
        : rect(rect)
        , fullWidth(rect.width)
    {
        name = itemName;
    }

    void Create(const XmlNode* element) override { ReadAttributes(element); }
    const float* GetRect() const override { return &rect.x; }
    const Rect& GetImageRect() const { return rect; }
    void SetImageRect(const Rect& r) { rect = r; }
    float GetFullWidth() const { return fullWidth; }

private:
    Rect rect;
    float fullWidth;
};
