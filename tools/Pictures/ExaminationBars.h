// The treatment room's two bars, each a sprite on its whole picture:
//   menu.tga     800 x 72, meant for (0, Kit::MenuBarTop): the bar along
//                the foot of the screen behind the menu buttons, each in a
//                well of its own
//   infobar.tga  600 x 40, meant for (40, 40), left of the help button at
//                (660, 44): an "i" badge, then a dark panel where the
//                room's white info text (at the bar's position plus
//                (65, 9), font "normal") reads on any scene
#pragma once

#include "tools/Kit/Picture.h"
#include "tools/Kit/Typeface.h"

Kit::Picture MenuBarPicture();
Kit::Picture InfoBarPicture(const Kit::Typeface& glyph);
