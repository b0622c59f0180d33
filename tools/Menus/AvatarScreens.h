// The avatar screen's menus: the character's creation (look sliders, the
// name with its on-screen keyboard, taking the name and starting the
// game), the box that refuses a name, the wardrobe, the clothes shop and its
// first-visit hint; and the men's default names and the shop's word for
// what the player owns.
#pragma once

#include "tools/Kit/MenuXml.h"
#include "tools/Kit/TextTable.h"

#include <functional>

namespace AvatarScreens {

// Hands each screen with its name to write.
void Write(const std::function<void(const char*, const Kit::XmlElement&)>& screen);
// Those texts; the sample has them in English only.
void AddTexts(Kit::TextTable& table);

} // namespace AvatarScreens
