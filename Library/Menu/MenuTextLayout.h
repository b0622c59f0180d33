// The text display set up for drawing a menu, for as long as the object
// lives: the style is saved, the alignments are left and top, the area and
// the clip rectangle are the whole virtual screen with clipping off. On the
// way out the area and clipping are reset and the style restored; the
// alignments stay as the menu left them, for what draws after the menus.
#pragma once

#include "Library/Core/Base/Uncopyable.h"

class MenuTextLayout : public Uncopyable
{
public:
    MenuTextLayout();
    ~MenuTextLayout() override;
};
