// The tool dialogs' layouts are given in dialog units of their 8-point
// font: a horizontal unit is a quarter of the font's average character
// width (6 pixels), a vertical one an eighth of its height (13 pixels).
// The ImGui windows take their control sizes from them.
#pragma once

constexpr float DialogUnitsX(int units)
{
    return static_cast<float>(units) * 6.0f / 4.0f;
}

constexpr float DialogUnitsY(int units)
{
    return static_cast<float>(units) * 13.0f / 8.0f;
}
