// A picture item of a menu, in the least form the loading screen needs: its
// rectangle and the full width read from the menu file. The menu subsystem
// replaces it.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

class MenuImage : public MenuItem
{
public:
    MenuImage(const String& name, const Rect& rect)
        : MenuItem(name)
        , rect(rect)
        , fullWidth(rect.width)
    {
    }

    const Rect& GetRect() const { return rect; }
    void SetRect(const Rect& r) { rect = r; }
    float GetFullWidth() const { return fullWidth; }

private:
    Rect rect;
    float fullWidth;
};
