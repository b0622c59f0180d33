// Coats: the small pictures that dress the sample's creatures and people:
// a base colour with a pattern that tells variants apart (spots, stripes,
// a blaze, a two-tone split), 16 to 64 pixels wide. Colours come from a
// name, so every file of the same name looks the same on every run.
#pragma once

#include "tools/Kit/Picture.h"

#include <string>

namespace Coats {

// A colour that a text always gives (a hash of its characters).
Kit::Rgba ColourOf(const std::string& text);
// A patterned coat for variant n (0, 1, 2 ...) of a base colour.
Kit::Picture Coat(Kit::Rgba base, int variant, int size = 32);
// One flat colour, or two tones split across the picture.
Kit::Picture Flat(Kit::Rgba colour, int size = 16);
Kit::Picture TwoTone(Kit::Rgba top, Kit::Rgba bottom, int size = 16);

} // namespace Coats
