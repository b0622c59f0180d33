// The riding state's screens: the question before riding back to the yard,
// the overview map of the fields, and the loading screens of the rides out
// and back; with the texts the ride shows. The ride's first-time hints are
// the yard's boxes (YardBoxes).
#pragma once

#include "tools/Kit/MenuXml.h"
#include "tools/Kit/TextTable.h"

#include <functional>

namespace RidingScreens {

// The loading screens all show the given one's look.
void Write(const std::function<void(const char*, const Kit::XmlElement&)>& screen, const Kit::XmlElement& loading);
void AddTexts(Kit::TextTable& table);

} // namespace RidingScreens
