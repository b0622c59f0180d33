// Contrast: how well a text reads on what lies under it, as the ratio of
// the two colours' relative luminances ((lighter + 0.05) / (darker +
// 0.05), from 1 for equal colours to 21 for black on white). The sample's
// menus keep every button text at 4.5 or more in every state the button
// can be in; a text whose alpha pulses is judged at its faintest, laid
// over what it is drawn on.
#pragma once

#include "tools/Kit/Picture.h"

namespace Kit {

struct Area
{
    int x, y, width, height;
};

// Relative luminance of an opaque sRGB colour, 0 (black) to 1 (white).
double Luminance(Rgba color);
double ContrastRatio(Rgba a, Rgba b);
// The colour seen where top (with its alpha times opacity) covers bottom.
Rgba Over(Rgba top, Rgba bottom, float opacity = 1.0f);
// The mean colour of the area of the picture, each pixel laid over the
// ground first (the picture's clear parts show the ground); an area outside
// the picture gives the ground.
Rgba MeanColor(const Picture& picture, const Area& area, Rgba ground);
// Each channel scaled by the tint's (a picture drawn in a tint colour).
Rgba Tinted(Rgba color, Rgba tint);

} // namespace Kit
