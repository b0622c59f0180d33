// The garden's boxes and texts: the first-time hints of sowing and of
// watering, the names of the two activities and of leaving the garden, and
// what the beds say after a walk.
#pragma once

#include "tools/Kit/MenuXml.h"
#include "tools/Kit/TextTable.h"

#include <functional>

namespace GardenScreens {

// Hands each screen with its name to write.
void Write(const std::function<void(const char*, const Kit::XmlElement&)>& screen);
// The texts; the sample has them in English only.
void AddTexts(Kit::TextTable& table);

} // namespace GardenScreens
