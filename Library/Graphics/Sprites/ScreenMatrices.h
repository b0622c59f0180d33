// The matrices of a 2D pass: an identity world, a view that puts (0, 0) at
// the top left of the current render target with y growing downwards, and
// an orthographic projection of the target's size. Pixel passes draw one
// unit a pixel; virtual-screen passes scale their units to the target.
// Push and Pop come in pairs and restore the three stacks as they were.
#pragma once

namespace ScreenMatrices {

// unitsToPixelsX/Y: how many target pixels one unit of the pass covers.
void Push(float unitsToPixelsX, float unitsToPixelsY);
void Pop();

} // namespace ScreenMatrices
