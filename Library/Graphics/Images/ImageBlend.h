// Blends of 32-bit images with a factor t (0 keeps the destination, 1 takes
// the source), for the tools that paint into textures.
//
// Each result byte is the blend truncated to 0..255. The rectangle forms
// clip the source rectangle (a width below 1: the whole source) to both
// images, as the copies of Image.h do; the forms over whole images need
// images of one size and do nothing otherwise. Weights within 1.1920929e-7
// of 0 leave a pixel as it is.
#pragma once

#include "Library/Core/Math/IntRect.h"

#include <cstdint>

class Image;

// The first three bytes of each pixel: t x source + (1 - t) x destination.
void ImageBlend(const Image& source, Image& destination, const IntRect& sourceRect, int x, int y, float t);
// All four bytes, with the weight t x (mask byte / 255) of an image of the
// same size, only where the weight is not 0 and the first bytes of both
// images are not 0.
void ImageBlendMasked(const Image& source, Image& destination, const Image& mask, float t);
// The first three bytes with the weight t x (source alpha / 255), the
// offset added to the source's bytes; the destination keeps its alpha.
void ImageBlendAlpha(
    const Image& source, Image& destination, const IntRect& sourceRect, int x, int y, float t, float offset);
// The first three bytes with the weight t x (byte of the 8-bit grey image /
// 255), each pixel read and written as its image's packed flag lays it out.
void ImageBlendGrey(const Image& source, Image& destination, const Image& grey, float t);
// One pixel: each of the first three bytes becomes offset + t x source +
// (1 - t) x destination; the second form also blends the fourth byte,
// without the offset.
void BlendPixel(const uint8_t* source, uint8_t* destination, float t, float offset);
void BlendPixelWithAlpha(const uint8_t* source, uint8_t* destination, float t, float offset);
