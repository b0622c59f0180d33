#include "tools/Pictures/StrokingHand.h"

namespace {

constexpr Kit::Rgba Skin { 240, 200, 165, 255 };
constexpr Kit::Rgba Outline { 120, 80, 55, 255 };
constexpr Kit::Rgba Clear { 0, 0, 0, 0 };

// The palm and four fingers and a thumb as rounded strokes: the outline
// first, the skin over it a little narrower.
void Hand(Kit::Picture& cell, float width, Kit::Rgba color)
{
    cell.Disc(36.0f, 38.0f, 13.0f + width / 2.0f, color);
    const float fingers[4][4] = {
        { 28.0f, 30.0f, 12.0f, 12.0f },
        { 33.0f, 28.0f, 22.0f, 7.0f },
        { 38.0f, 29.0f, 32.0f, 7.0f },
        { 43.0f, 32.0f, 42.0f, 12.0f },
    };
    for (const auto& finger : fingers)
        cell.Stroke(finger[0], finger[1], finger[2], finger[3], 6.0f + width, color);
    cell.Stroke(26.0f, 44.0f, 12.0f, 40.0f, 7.0f + width, color); // the thumb
}

} // namespace

Kit::Picture StrokingHandPicture()
{
    Kit::Picture cell(64, 64, Clear);
    Hand(cell, 3.0f, Outline);
    Hand(cell, 0.0f, Skin);
    return cell;
}
