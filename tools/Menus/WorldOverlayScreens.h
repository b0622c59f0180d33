// The screens of the overlays a world state pushes: the lexicon, the
// inventory and statistics with its first-time hint, the objective screen,
// and the day's report with its first-time hints, and the texts they show.
#pragma once

#include "tools/Kit/MenuXml.h"
#include "tools/Kit/TextTable.h"

#include <functional>

namespace WorldOverlayScreens {

// Hands each screen with its name to write.
void Write(const std::function<void(const char*, const Kit::XmlElement&)>& screen);
// The texts of these screens; the sample has them in English only.
void AddTexts(Kit::TextTable& table);

} // namespace WorldOverlayScreens
