// The practice yard's boxes: the first-time hints of every place (one
// template, the game opens each with an empty title and body), going to
// bed with and without a save, mucking out with the stable's dirt, the
// objectives' beginning and end, and the yard's loading screen.
#pragma once

#include "tools/Kit/MenuXml.h"

#include <functional>

namespace YardBoxes {

// Hands each screen with its name to write.
void Write(const std::function<void(const char*, const Kit::XmlElement&)>& screen);

} // namespace YardBoxes
