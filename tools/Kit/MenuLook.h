// MenuLook: the colours of the sample's menus, shared by the program that
// draws their pictures and the one that writes their screens, so that each
// text colour is chosen against the picture it is drawn on. Every button
// text reads at a contrast of at least 4.5 : 1 in each of its states: dark
// on the light bar and on its warm highlight (pulsing no fainter than
// HighlightAlphaBase), light on the bar dimmed for a disabled button, and
// dark on the light panel of the message box.
#pragma once

#include "tools/Kit/Contrast.h"
#include "tools/Kit/Picture.h"

#include <string>

namespace Kit::MenuLook {

constexpr Rgba BarTop { 230, 220, 170, 255 };
constexpr Rgba BarBottom { 150, 120, 70, 255 };
constexpr Rgba HighlightTop { 255, 236, 41, 255 };
constexpr Rgba HighlightBottom { 220, 140, 30, 255 };
constexpr Rgba BarText { 50, 25, 0, 255 };
constexpr Rgba DisabledTint { 150, 150, 150, 255 };
constexpr Rgba DisabledText { 245, 240, 230, 255 };
constexpr int HighlightAlphaBase = 230;

constexpr Rgba Heading { 255, 240, 200, 255 };
// The box is light: its answers are text buttons, whose disabled grey
// (85, 85, 85) is fixed and reads only on a light ground.
constexpr Rgba PanelTop { 240, 232, 206, 255 };
constexpr Rgba PanelBottom { 216, 202, 166, 255 };
constexpr Rgba PanelRim { 150, 110, 50, 255 };
constexpr Rgba PanelText { 50, 25, 0, 255 };
constexpr Rgba PanelHighlight { 140, 50, 0, 255 };
constexpr Rgba IconFace { 250, 246, 232, 255 };
constexpr Rgba IconFaceAlt { 255, 214, 90, 255 };
constexpr Rgba IconMark { 40, 30, 20, 255 };

// The message box atlas (Menu/Screens/Textures/messagebox.tga): the big
// and the small panel, the divider laid over a panel that shows two
// answers, and a row of answer icons (yes, no, OK, continue, back), each in
// the first answer's look and then the second's.
constexpr int BoxAtlasSide = 512;
constexpr Area BigPanel { 0, 0, 480, 236 };
constexpr Area SmallPanel { 0, 240, 400, 220 };
constexpr Area Divider { 488, 0, 4, 100 };
constexpr int IconSide = 40;
constexpr int IconRowY = 468;
constexpr int IconCount = 5;
constexpr Area Icon(int icon, bool second)
{
    return Area { (2 * icon + (second ? 1 : 0)) * 48, IconRowY, IconSide, IconSide };
}

// "r,g,b" as the menu files write a colour.
inline std::string Attribute(Rgba color)
{
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
}

} // namespace Kit::MenuLook
